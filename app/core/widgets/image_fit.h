#pragma once

#include <QRectF>
#include <QSizeF>

namespace dovrel {

// How an image is fitted into its box; the part shown is centred in both.
enum class ImageFit { Fill, Contain, Cover, FitWidth, FitHeight, None, ScaleDown };

struct ImageFitRects {
    QRectF source;  // in image pixels
    QRectF target;  // in the box's coordinates
};

ImageFitRects fitImage(ImageFit fit, const QSizeF& image, const QRectF& box);

}  // namespace dovrel
