#include "runner/core/title_bar_theme.h"
#include "runner/core/window_geometry.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

TEST(WindowGeometry, ScalesOriginAndSizeByDpiAndTruncates) {
    struct Case {
        double dpi;
        QRect geometry;
    };
    const Case cases[] = {
        {96, QRect(10, 10, 1280, 720)},
        {144, QRect(15, 15, 1920, 1080)},
        {120, QRect(12, 12, 1600, 900)},
        {110, QRect(11, 11, 1466, 825)},  // 1466.67 and 825.0: truncated, not rounded
        {0, QRect(10, 10, 1280, 720)},     // no usable DPI: unscaled
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledWindowGeometry(QPoint(10, 10), QSize(1280, 720), c.dpi), c.geometry) << c.dpi;
    }
}

TEST(WindowGeometry, KeepsTheLogicalSizeAcrossADpiChange) {
    EXPECT_EQ(RescaledForDpiChange(QSize(1280, 720), 96, 144), QSize(1920, 1080));
    EXPECT_EQ(RescaledForDpiChange(QSize(1920, 1080), 144, 120), QSize(1600, 900));
    EXPECT_EQ(RescaledForDpiChange(QSize(1600, 900), 120, 120), QSize(1600, 900));
}

TEST(WindowGeometry, FindsTheScreenNearestToAPoint) {
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        QPoint point;
        std::optional<qsizetype> index;
    };
    const Case cases[] = {
        {QPoint(10, 10), 0},
        {QPoint(1920, 10), 1},
        {QPoint(1919, 1079), 0},
        {QPoint(2500, 1050), 1},   // below the second screen only
        {QPoint(-300, -300), 0},
        {QPoint(5000, 500), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestScreenIndex(screens, c.point), c.index) << c.point.x() << "," << c.point.y();
    }
    EXPECT_EQ(NearestScreenIndex({}, QPoint(10, 10)), std::nullopt);
}

// The free areas of a shop's screens: the least one of 1280x720 with a 48 px taskbar at its foot,
// a wide one with none, and taskbars at the top and at the side of a second screen.
TEST(WindowGeometry, OpensInsideTheScreensFreeAreaMaximisedWhenItHasNoRoom) {
    const QRect asked(10, 10, 1280, 720);
    struct Case {
        const char* screen;
        QRect freeArea;
        WindowPlacement placement;
    };
    const Case cases[] = {
        {"1280x720, taskbar at the foot", QRect(0, 0, 1280, 672), {QPoint(0, 0), QSize(1280, 640), true}},
        {"1366x768, taskbar at the foot", QRect(0, 0, 1366, 720), {QPoint(0, 0), QSize(1366, 688), true}},
        {"1920x1080", QRect(0, 0, 1920, 1080), {QPoint(10, 10), QSize(1280, 720), false}},
        {"1920x1080, taskbar at the top", QRect(0, 48, 1920, 1032), {QPoint(10, 48), QSize(1280, 720), false}},
        {"second screen, taskbar at the side", QRect(1980, 0, 1860, 1080), {QPoint(1980, 10), QSize(1280, 720), false}},
        {"just too short", QRect(0, 0, 1920, 752), {QPoint(0, 0), QSize(1920, 720), true}},
        {"one pixel to spare", QRect(0, 0, 1920, 753), {QPoint(10, 1), QSize(1280, 720), false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const WindowPlacement placed = PlaceInFreeArea(asked, c.freeArea, kTitleBarAllowance);
        EXPECT_EQ(placed.origin, c.placement.origin);
        EXPECT_EQ(placed.size, c.placement.size);
        EXPECT_EQ(placed.maximised, c.placement.maximised);
        // The frame, its title bar included, lies inside the free area.
        EXPECT_TRUE(c.freeArea.contains(QRect(placed.origin, placed.size + QSize(0, kTitleBarAllowance))));
    }
    // Nothing known of the screen: the window stands where it was asked.
    const WindowPlacement unknown = PlaceInFreeArea(asked, QRect(), kTitleBarAllowance);
    EXPECT_EQ(QRect(unknown.origin, unknown.size), asked);
    EXPECT_FALSE(unknown.maximised);
}

TEST(TitleBarTheme, FollowsTheUsersAppThemeWhenItCanBeRead) {
    EXPECT_EQ(TitleBarThemeFor(std::nullopt), std::nullopt);
    EXPECT_EQ(TitleBarThemeFor(0u), TitleBarTheme::Dark);
    EXPECT_EQ(TitleBarThemeFor(1u), TitleBarTheme::Light);
    EXPECT_EQ(TitleBarThemeFor(7u), TitleBarTheme::Light);
}

}  // namespace
}  // namespace dovrel
