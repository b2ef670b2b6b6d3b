#include "core/theme/app_shadows.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

int alphaAt(const QImage& image, int x, int y) {
    return qAlpha(image.pixel(x, y));
}

TEST(AppShadows, PaintedShadowsStayWithinTheirMarginsAndFallBelowTheBox) {
    const struct {
        const char* name;
        const QList<AppShadow>& shadows;
    } presets[] = {{"xs", AppShadows::xs()}, {"sm", AppShadows::sm()}, {"md", AppShadows::md()}};
    // A wide card (stretched from the cached corners) and a small pill (painted whole).
    const QRect boxes[] = {QRect(40, 40, 240, 120), QRect(40, 40, 30, 18)};
    for (const auto& preset : presets) {
        for (const QRect& box : boxes) {
            SCOPED_TRACE(testing::Message() << preset.name << " " << box.width());
            QImage image(320, 220, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter p(&image);
                AppShadows::paint(p, box, 9, preset.shadows);
            }
            const QRect reach = box.marginsAdded(AppShadows::margins(preset.shadows));
            int outside = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (!reach.contains(x, y) && alphaAt(image, x, y) != 0) ++outside;
                }
            }
            EXPECT_EQ(outside, 0);
            // The shadows are offset downwards.
            const int cx = box.center().x();
            EXPECT_GT(alphaAt(image, cx, box.bottom() + 2), alphaAt(image, cx, box.top() - 2));
            EXPECT_GT(alphaAt(image, cx, box.bottom() + 1), 0);
        }
    }
}

TEST(AppShadows, StretchedAndWholePaintingsAgree) {
    // The same box painted in one piece (too small for the corner cells) and, as part of a
    // larger box, from the stretched cells: their shared corner looks the same.
    const QRect small(30, 30, 34, 34);
    const QRect large(30, 30, 200, 160);
    QImage a(260, 220, QImage::Format_ARGB32_Premultiplied);
    QImage b = a;
    a.fill(Qt::transparent);
    b.fill(Qt::transparent);
    {
        QPainter p(&a);
        AppShadows::paint(p, small, 16, AppShadows::md());
    }
    {
        QPainter p(&b);
        AppShadows::paint(p, large, 16, AppShadows::md());
    }
    // Only the corner: the small box's other edges are too near for the rest to match.
    for (int y = 10; y < 42; ++y) {
        for (int x = 10; x < 42; ++x) {
            EXPECT_NEAR(alphaAt(a, x, y), alphaAt(b, x, y), 1) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace dovrel
