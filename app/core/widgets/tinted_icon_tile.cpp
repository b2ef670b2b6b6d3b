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

void TintedIconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::withAlpha(color_, 0.12));
    painter.drawRoundedRect(QRectF(rect()), width() / 4.0, width() / 4.0);
    const double inset = width() * 0.25;
    MaterialIcon::paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), icon_,
                        color_);
}

}  // namespace dovrel
