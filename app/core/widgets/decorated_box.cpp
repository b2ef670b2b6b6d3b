/*
 * Paints shadows, fill and border in a rectangle smaller than the widget by the room the shadows
 * need. That room comes from the decoration both for the contents margins and for the painted box,
 * so the children and the painting agree.
 */
#include "core/widgets/decorated_box.h"

#include "core/theme/app_shadows.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace dovrel {

DecoratedBox::DecoratedBox(BoxDecoration decoration, QWidget* parent)
    : QWidget(parent), decoration_(std::move(decoration)) {
    setContentsMargins(AppShadows::margins(decoration_.shadows));
}

QRectF DecoratedBox::boxRect() const {
    return QRectF(rect()).marginsRemoved(AppShadows::margins(decoration_.shadows).toMarginsF());
}

void DecoratedBox::paint(QPainter& painter, const QRectF& box, const BoxDecoration& d) {
    // The painter may be a caller's, so its pen, brush and hints are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    AppShadows::paint(painter, box, d.radius, d.shadows);
    // The border is drawn inside the box, half a pen in from the edge.
    const qreal inset = d.borderWidth > 0 && d.border.alpha() > 0 ? d.borderWidth / 2 : 0;
    const QRectF shape = box.adjusted(inset, inset, -inset, -inset);
    // Keeps the border's outer edge at the asked radius: 16 with a 0.5 border gives a path of
    // 15.75, and half the pen adds 0.25.
    const qreal radius = std::max<qreal>(0, d.radius - inset);
    painter.setBrush(d.fill);
    if (inset > 0) {
        QPen pen(d.border, d.borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawRoundedRect(shape, radius, radius);
    painter.restore();
}

void DecoratedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, boxRect(), decoration_);
}

}  // namespace dovrel
