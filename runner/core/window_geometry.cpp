/*
 * Works out window sizes and positions from plain numbers, with no window or screen object
 * involved. Scaling turns each DPI into a factor, and the nearest screen is found by squared
 * distance. A first placement is either clamped into the free area or maximised.
 */
#include "runner/core/window_geometry.h"

#include <algorithm>
#include <limits>

namespace dovrel {

namespace {

double scaleFor(double dpi) { return dpi > 0 ? dpi / kBaseDpi : 1.0; }

int scaled(int value, double scale) { return static_cast<int>(value * scale); }

}  // namespace

QRect ScaledWindowGeometry(QPoint origin, QSize size, double dpi) {
    const double scale = scaleFor(dpi);
    return {scaled(origin.x(), scale), scaled(origin.y(), scale), scaled(size.width(), scale),
            scaled(size.height(), scale)};
}

QSize RescaledForDpiChange(QSize size, double fromDpi, double toDpi) {
    // From 96 to 144 DPI the factor is 1.5, so 1280x720 becomes 1920x1080.
    const double scale = scaleFor(toDpi) / scaleFor(fromDpi);
    return {scaled(size.width(), scale), scaled(size.height(), scale)};
}

std::optional<qsizetype> NearestScreenIndex(const QList<QRect>& screens, QPoint point) {
    std::optional<qsizetype> nearest;
    qint64 best = std::numeric_limits<qint64>::max();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QRect& r = screens[i];
        // The 0 wins while the point is within the screen's span. right() is the last column
        // inside, so x = 1920 lies 1 away from a screen 1920 wide at 0.
        const qint64 dx = std::max({qint64(r.left()) - point.x(), qint64(0), qint64(point.x()) - r.right()});
        const qint64 dy = std::max({qint64(r.top()) - point.y(), qint64(0), qint64(point.y()) - r.bottom()});
        const qint64 distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

WindowPlacement PlaceInFreeArea(const QRect& asked, const QRect& freeArea, int titleBar) {
    if (freeArea.isEmpty()) return {asked.topLeft(), asked.size(), false};
    const QSize frame = asked.size() + QSize(0, titleBar);
    // A frame exactly as large as the area also opens maximised; past this test both clamp ranges
    // are valid.
    if (frame.width() >= freeArea.width() || frame.height() >= freeArea.height()) {
        return {freeArea.topLeft(),
                QSize(freeArea.width(), std::max(0, freeArea.height() - titleBar)), true};
    }
    const int x = std::clamp(asked.x(), freeArea.left(), freeArea.x() + freeArea.width() - frame.width());
    // In an area 1040 high at 0, a 752 high frame asked for at 400 moves up to 288.
    const int y = std::clamp(asked.y(), freeArea.top(), freeArea.y() + freeArea.height() - frame.height());
    return {QPoint(x, y), asked.size(), false};
}

}  // namespace dovrel
