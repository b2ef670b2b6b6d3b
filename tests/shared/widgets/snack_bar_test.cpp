#include "shared/widgets/snack_bar.h"
#include "support/themed_test.h"

#include <QApplication>
#include <QPushButton>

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

// A notice covers no control: over a button in its way it stands above it, over a field beside
// it it stays where it is, and a hidden button or a parent with no free room keeps it at its edge.
TEST_F(SnackBarTest, StandsClearOfTheControlsAtItsEdge) {
    const QString message = QStringLiteral("تم حفظ الفاتورة بنجاح.");
    const struct {
        const char* name;
        QList<QRect> buttons;
        bool hidden;
        int bottom;  // of the bar, from the parent's top
    } cases[] = {
        {"a button under it", {{560, 650, 160, 44}}, false, 650 - 8},
        {"two stacked buttons", {{560, 650, 160, 44}, {600, 600, 80, 40}}, false, 600 - 8},
        {"a button beside it", {{20, 650, 160, 44}}, false, 720 - 24},
        {"a hidden button", {{560, 650, 160, 44}}, true, 720 - 24},
        {"no free room", {{0, 0, 1280, 720}}, false, 720 - 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget host;
        host.resize(1280, 720);
        for (const QRect& at : c.buttons) {
            auto* button = new QPushButton(QStringLiteral("جديد"), &host);
            button->setGeometry(at);
            button->setHidden(c.hidden);
        }
        host.show();
        SnackBar bar(&host);
        bar.showMessage(message);
        EXPECT_EQ(bar.geometry().bottom() + 1, c.bottom);
        EXPECT_LE(std::abs(bar.geometry().center().x() * 2 + 1 - host.width()), 2);
    }
}

}  // namespace
}  // namespace dovrel
