#pragma once

#include "features/shortages/domain/shortage_status.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace dovrel {

// Fresh orange, preparing blue, completed green, cancelled red.
QColor shortageStatusColor(ShortageStatus status);

// A pill in the painter's font with the text on a pale shade of the colour; its width.
double shortagePillWidth(const QPainter& painter, const QString& text);
void paintShortagePill(QPainter& painter, const QRectF& rect, const QString& text,
                       const QColor& color);

}  // namespace dovrel
