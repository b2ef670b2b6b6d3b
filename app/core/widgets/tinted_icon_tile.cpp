/*
 * Paints a tinted rounded tile with an icon, either as a widget or through the static paint for a
 * painter supplied by the caller; the widget uses that same routine.
 */
#include "core/widgets/tinted_icon_tile.h"

#include "core/theme/app_colors.h"
#include "core/theme/material_icon.h"

#include <QPainter>

namespace dovrel {

TintedIconTile::TintedIconTile(const QString& icon, const QColor& color, int side, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color) {
    setFixedSize(side, side);
}

void TintedIconTile::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void TintedIconTile::paint(QPainter& painter, const QRectF& box, const QString& icon,
                           const QColor& color, qreal tint, qreal radius, qreal iconInset) {
    // Negative means the default, so 0 can still ask for square corners or no margin. A box 40
    // wide gets corners of 10 and an icon 20 wide.
    const qreal corner = radius < 0 ? box.width() / 4.0 : radius;
    const qreal inset = iconInset < 0 ? box.width() * 0.25 : iconInset;
    // Saved and restored so that a delegate's painter comes back with its own pen, brush and
    // hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::withAlpha(color, tint));
    painter.drawRoundedRect(box, corner, corner);
    MaterialIcon::paint(painter, box.adjusted(inset, inset, -inset, -inset), icon, color);
    painter.restore();
}

void TintedIconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), icon_, color_);
}

}  // namespace dovrel
