/*
 * Keeps one painted picture together with the key, area and pixel ratio it was made for, and makes
 * a new one when any of them differs.
 */
#include "shared/widgets/kept_picture.h"

#include <QPaintDevice>
#include <QPainter>

namespace dovrel {

void KeptPicture::draw(QPainter& painter, const QRectF& area, qint64 key,
                       const std::function<void(QPainter&, const QRectF&)>& paintIn) {
    // Even a plain translation skips the kept picture and leaves it as it was.
    if (painter.transform().type() != QTransform::TxNone) {
        paintIn(painter, area);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QRect whole = area.toAlignedRect();
    if (picture_.isNull() || key != key_ || area != area_ || ratio != pixelRatio_) {
        key_ = key;
        area_ = area;
        pixelRatio_ = ratio;
        // The area is widened to whole pixels: x 10.5 with width 20 spans 10 to 31, so 21 wide, or
        // 42 device pixels at ratio 2.
        picture_ = QPixmap(whole.size() * ratio);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        QPainter on(&picture_);
        on.setRenderHint(QPainter::Antialiasing);
        on.translate(-whole.topLeft());
        paintIn(on, area);
    }
    painter.drawPixmap(whole.topLeft(), picture_);
}

}  // namespace dovrel
