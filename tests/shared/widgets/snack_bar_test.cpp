#include "shared/widgets/snack_bar.h"
#include "support/themed_test.h"

#include <QApplication>

namespace dovrel {
namespace {

using SnackBarTest = test::ThemedTest;

// Where a snack bar of `host` stands: centred, 24 above the bottom.
void expectCentredAtBottom(const QWidget& host, const QWidget& bar) {
    EXPECT_LE(std::abs(bar.geometry().center().x() * 2 + 1 - host.width()), 2)
        << bar.x() << " " << bar.width() << " in " << host.width();
    EXPECT_EQ(bar.geometry().bottom() + 1, host.height() - 24);
    EXPECT_LE(bar.width(), host.width() - 32);
}

TEST_F(SnackBarTest, StaysCentredAtTheBottomWhileTheWindowChangesSize) {
    const struct {
        QSize from;
        QSize to;
    } cases[] = {
        {{1280, 720}, {1366, 768}},
        {{1366, 768}, {1280, 720}},
        {{1280, 720}, {1920, 1040}},
        // Narrower than the message: it wraps and still stands in the middle.
        {{1280, 720}, {420, 640}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to.width());
        QWidget host;
        host.resize(c.from);
        host.show();
        SnackBar bar(&host);
        bar.showMessage(QStringLiteral("تم فتح فترة العمل ويمكنك البدء الآن."));
        expectCentredAtBottom(host, bar);
        host.resize(c.to);
        QApplication::processEvents();
        ASSERT_TRUE(bar.isVisible());
        expectCentredAtBottom(host, bar);
    }
}

}  // namespace
}  // namespace dovrel
