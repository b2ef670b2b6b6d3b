#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace dovrel {

// Drawing pieces the products list and grid share; rectangles are laid out from the start
// edge and mirrored for right-to-left.
namespace ProductTilePainting {

QRectF mirrored(const QRectF& rect, const QRectF& within, bool rtl);
// A rounded pill in the painter's font: solid with white text when filled, else tinted.
void pill(QPainter& p, const QRectF& rect, const QString& text, const QColor& color, bool filled);
// Width a pill needs for its text in the painter's font.
qreal pillWidth(const QPainter& p, const QString& text);
// The picture (cover) or the logo (whole, inside a margin), else a box icon.
void picture(QPainter& p, const QRectF& rect, const QImage& image, bool isLogo, qreal radius);

}  // namespace ProductTilePainting

}  // namespace dovrel
