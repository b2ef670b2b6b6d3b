#pragma once

#include <QColor>
#include <QPointF>
#include <QtGlobal>

namespace dovrel {

// One soft box shadow: colour, offset, blur radius and spread (negative shrinks it).
struct AppShadow {
    QColor color;
    QPointF offset;
    qreal blur = 0;
    qreal spread = 0;
};

}  // namespace dovrel
