#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace dovrel {

// The DPI at which one logical pixel is one device pixel.
inline constexpr double kBaseDpi = 96.0;

// Origin and size in logical pixels scaled by dpi / 96, each truncated to a whole number.
// A DPI that is not positive counts as 96.
QRect ScaledWindowGeometry(QPoint origin, QSize size, double dpi);

// The size a window keeps its logical size with when it moves from one DPI to another.
QSize RescaledForDpiChange(QSize size, double fromDpi, double toDpi);

// Index of the screen rectangle nearest to the point (distance 0 inside); the first of equals.
std::optional<qsizetype> NearestScreenIndex(const QList<QRect>& screens, QPoint point);

}  // namespace dovrel
