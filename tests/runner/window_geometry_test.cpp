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

TEST(TitleBarTheme, FollowsTheUsersAppThemeWhenItCanBeRead) {
    EXPECT_EQ(TitleBarThemeFor(std::nullopt), std::nullopt);
    EXPECT_EQ(TitleBarThemeFor(0u), TitleBarTheme::Dark);
    EXPECT_EQ(TitleBarThemeFor(1u), TitleBarTheme::Light);
    EXPECT_EQ(TitleBarThemeFor(7u), TitleBarTheme::Light);
}

}  // namespace
}  // namespace dovrel
