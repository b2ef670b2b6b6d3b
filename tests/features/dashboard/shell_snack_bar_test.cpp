/*
 * Runs the snack bar inside a real shown shell, resizes the shell under an open message and checks
 * that the bar follows. Width both grows and shrinks.
 */
#include "features/dashboard/presentation/shell_snack_bar.h"
#include "support/themed_test.h"

#include <QApplication>

namespace dovrel {
namespace {

using ShellSnackBarTest = test::ThemedTest;

TEST_F(ShellSnackBarTest, StaysCentredAtTheBottomWhileTheShellChangesSize) {
    for (const auto& [from, to] : {std::pair{QSize(1280, 720), QSize(1366, 768)},
                                   std::pair{QSize(1366, 768), QSize(1280, 720)},
                                   std::pair{QSize(1280, 720), QSize(1920, 1040)}}) {
        SCOPED_TRACE(to.width());
        QWidget shell;
        shell.resize(from);
        shell.show();
        ShellSnackBar bar(&shell);
        bar.showMessage(QStringLiteral("تم فتح فترة العمل ويمكنك البدء الآن."));
        shell.resize(to);
        QApplication::processEvents();
        ASSERT_TRUE(bar.isVisible());
        // QRect's centre is (left + right) / 2 with right = left + width - 1, so doubling it and
        // adding 1 gives the shell's width; the 2 absorbs rounding.
        EXPECT_LE(std::abs(bar.geometry().center().x() * 2 + 1 - to.width()), 2) << bar.x();
        EXPECT_EQ(bar.geometry().bottom() + 1, to.height() - 24);
    }
}

}  // namespace
}  // namespace dovrel
