#include "runner/win32_window.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

// The window takes the least size of the content it holds, so that no resize cuts the content.
TEST(Win32Window, NeverGetsSmallerThanItsContentsLeastSize) {
    const struct {
        QSize least;
        QSize asked;
        QSize kept;
    } cases[] = {
        {{1250, 680}, {900, 600}, {1250, 680}},
        {{1250, 680}, {1100, 700}, {1250, 700}},
        {{1250, 680}, {1366, 768}, {1366, 768}},
        {{0, 0}, {640, 360}, {640, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.width());
        Win32Window window;
        ASSERT_TRUE(window.Open(QStringLiteral("Dovrel Pos"), QPoint(10, 10), QSize(1280, 720)));
        auto* content = new QWidget;
        content->setMinimumSize(c.least);
        window.AttachContent(content);
        EXPECT_EQ(window.minimumSize(), c.least);
        window.ShowNormal();
        window.resize(c.asked);
        QApplication::processEvents();
        EXPECT_EQ(window.size(), c.kept);
        EXPECT_EQ(content->geometry(), window.ClientArea());
    }
}

}  // namespace
}  // namespace dovrel
