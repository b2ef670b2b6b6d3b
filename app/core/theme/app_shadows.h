#pragma once

#include "core/theme/app_shadow.h"

#include <QList>
#include <QMargins>
#include <QRectF>

class QGraphicsDropShadowEffect;
class QPainter;

namespace dovrel {

// The three soft shadow presets of the card surfaces.
class AppShadows {
public:
    AppShadows() = delete;

    static const QList<AppShadow>& xs();
    static const QList<AppShadow>& sm();
    static const QList<AppShadow>& md();

    // How far the shadows reach beyond the box on each side.
    static QMargins margins(const QList<AppShadow>& shadows);

    // Paints the shadows of a rounded box. Cheap enough for every card of a list: the blurred
    // corners are rendered once per preset, radius and pixel ratio, then stretched.
    static void paint(QPainter& painter, const QRectF& box, qreal radius,
                      const QList<AppShadow>& shadows);

    // A graphics effect for a single widget; it can hold only the first shadow of the list and
    // re-renders the widget on every paint, so lists should use paint() instead.
    static QGraphicsDropShadowEffect* effect(const QList<AppShadow>& shadows);
};

}  // namespace dovrel
