#pragma once

#include "core/theme/app_shadow.h"

#include <QColor>
#include <QList>

namespace dovrel {

// How a painted box looks: fill, border (colour and width), corner radius and shadows.
struct BoxDecoration {
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    qreal borderWidth = 0;
    qreal radius = 0;
    QList<AppShadow> shadows;
};

}  // namespace dovrel
