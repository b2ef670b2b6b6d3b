/*
 * Paints an antialiased circle over the whole widget and a rounded-style symbol on top of it. The
 * size is fixed at construction.
 */
#include "shell/round_icon.h"

#include "core/theme/material_icon.h"

#include <QPainter>

namespace dovrel {

RoundIcon::RoundIcon(QString name, QColor fill, QColor color, int diameter, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), fill_(fill), color_(color) {
    setFixedSize(diameter, diameter);
}

void RoundIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawEllipse(rect());
    // A quarter off each side leaves half the diameter: at 72 the inset is 18 and the symbol 36
    // wide.
    const qreal inset = width() * 0.25;
    MaterialIcon::paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), name_,
                        color_, MaterialIconStyle::Rounded);
}

}  // namespace dovrel
