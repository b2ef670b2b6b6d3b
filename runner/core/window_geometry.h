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

// Room a window manager's title bar and border take above a window's client area; the
// highest seen at 96 dpi.
inline constexpr int kTitleBarAllowance = 32;

// Where a window first stands: its frame's top-left and its client size, and whether it opens
// maximised (then the size is what it returns to when restored).
struct WindowPlacement {
    QPoint origin;
    QSize size;
    bool maximised = false;
};

// The placement of a window asked for at `asked` (frame top-left, client size) on a screen
// whose free area (the screen less its taskbars) is `freeArea`, with `titleBar` above the
// client area. A window the free area has room for keeps its size and is moved inside the
// area; one it has no room for opens maximised, restored to the whole free area.
WindowPlacement PlaceInFreeArea(const QRect& asked, const QRect& freeArea, int titleBar);

}  // namespace dovrel
