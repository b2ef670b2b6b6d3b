/*
 * Works out which part of an image to draw and where in the box, without painting. Each fit starts
 * from the whole image on the whole box and then shrinks the source, which crops, or the target,
 * which leaves bars; both are centred at the end.
 */
#include "core/widgets/image_fit.h"

#include <algorithm>

namespace dovrel {

namespace {

QRectF centred(const QSizeF& size, const QRectF& within) {
    return {within.center().x() - size.width() / 2, within.center().y() - size.height() / 2,
            size.width(), size.height()};
}

}  // namespace

ImageFitRects fitImage(ImageFit fit, const QSizeF& image, const QRectF& box) {
    // Empty rectangles tell the caller to draw nothing, and the divisions below never see a zero
    // height.
    if (image.isEmpty() || box.isEmpty()) return {};
    const QSizeF out = box.size();
    const qreal imageAspect = image.width() / image.height();
    const qreal boxAspect = out.width() / out.height();
    QSizeF source = image;
    QSizeF target = out;
    switch (fit) {
        case ImageFit::Fill:
            break;
        case ImageFit::Contain:
            target = boxAspect > imageAspect ? QSizeF(out.height() * imageAspect, out.height())
                                             : QSizeF(out.width(), out.width() / imageAspect);
            break;
        case ImageFit::Cover:
            // An image of 400x200 in a box of 100x100 has aspects 2 and 1, so the middle 200x200
            // is kept; Contain would give a target of 100x50 instead.
            source = boxAspect > imageAspect ? QSizeF(image.width(), image.width() / boxAspect)
                                             : QSizeF(image.height() * boxAspect, image.height());
            break;
        case ImageFit::FitWidth:
            if (boxAspect > imageAspect) {
                source = QSizeF(image.width(), image.width() / boxAspect);
            } else {
                target = QSizeF(out.width(), out.width() / imageAspect);
            }
            break;
        case ImageFit::FitHeight:
            if (boxAspect > imageAspect) {
                target = QSizeF(out.height() * imageAspect, out.height());
            } else {
                source = QSizeF(image.height() * boxAspect, image.height());
            }
            break;
        case ImageFit::None:
            // Source and target get the same size, so the image is cropped but never scaled.
            source = QSizeF(std::min(image.width(), out.width()),
                            std::min(image.height(), out.height()));
            target = source;
            break;
        case ImageFit::ScaleDown:
            target = image;
            // The width is tested after the height has been fitted: 400x300 in 100x90 becomes
            // 120x90, then 100x75. The second step can only lower the height, so both limits hold.
            if (target.height() > out.height())
                target = QSizeF(out.height() * imageAspect, out.height());
            if (target.width() > out.width())
                target = QSizeF(out.width(), out.width() / imageAspect);
            break;
    }
    return {centred(source, QRectF(QPointF(0, 0), image)), centred(target, box)};
}

}  // namespace dovrel
