/*
 * Checks, for each fit, which part of the image is read and which part of the box it fills, as
 * rectangles computed without painting.
 */
#include "core/widgets/image_fit.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

TEST(ImageFit, EachFitPicksThePartShownAndWhereItGoes) {
    // A 200 x 100 image into a 100 x 100 box at (10, 10).
    const QSizeF image(200, 100);
    const QRectF box(10, 10, 100, 100);
    // Contain scales by min(100 / 200, 100 / 100) = 0.5 to 100 x 50, centred at y = 10 + 25 = 35.
    // Cover scales by 1 and shows the middle 100 px, from x = 50.
    const struct {
        ImageFit fit;
        QRectF source;
        QRectF target;
    } cases[] = {
        {ImageFit::Fill, {0, 0, 200, 100}, {10, 10, 100, 100}},
        {ImageFit::Contain, {0, 0, 200, 100}, {10, 35, 100, 50}},
        {ImageFit::Cover, {50, 0, 100, 100}, {10, 10, 100, 100}},
        {ImageFit::FitWidth, {0, 0, 200, 100}, {10, 35, 100, 50}},
        {ImageFit::FitHeight, {50, 0, 100, 100}, {10, 10, 100, 100}},
        {ImageFit::None, {50, 0, 100, 100}, {10, 10, 100, 100}},
        {ImageFit::ScaleDown, {0, 0, 200, 100}, {10, 35, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fit));
        const ImageFitRects r = fitImage(c.fit, image, box);
        EXPECT_EQ(r.source, c.source);
        EXPECT_EQ(r.target, c.target);
    }
    // A small image is never enlarged by ScaleDown or None.
    EXPECT_EQ(fitImage(ImageFit::ScaleDown, QSizeF(20, 10), box).target, QRectF(50, 55, 20, 10));
    // Centred at its own size: x = 10 + (100 - 20) / 2 = 50, y = 10 + (100 - 10) / 2 = 55.
    EXPECT_EQ(fitImage(ImageFit::None, QSizeF(20, 10), box).target, QRectF(50, 55, 20, 10));
}

}  // namespace
}  // namespace dovrel
