/*
 * Lets QIcon render a symbol on demand instead of scaling a stored bitmap. Painting and pixmap
 * requests all end in MaterialIcon::paint(), with colorFor() choosing the colour for the mode; the
 * on/off state is ignored.
 */
#include "core/theme/material_icon_engine.h"

#include "core/theme/material_icon.h"

#include <QPainter>

namespace dovrel {

MaterialIconEngine::MaterialIconEngine(QString name, QColor color, MaterialIconStyle style)
    : name_(std::move(name)), color_(std::move(color)), style_(style) {}

QColor MaterialIconEngine::colorFor(QIcon::Mode mode) const {
    if (mode != QIcon::Disabled) return color_;
    QColor c = color_;
    // Scales the existing alpha, so a half-transparent colour goes from 0.5 to 0.19.
    c.setAlphaF(c.alphaF() * 0.38f);
    return c;
}

void MaterialIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State) {
    MaterialIcon::paint(*painter, rect, name_, colorFor(mode), style_);
}

QPixmap MaterialIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap MaterialIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                                         qreal scale) {
    // A 24-unit size at scale 1.5 allocates 36 pixels; with the ratio set, drawing still uses 24
    // units.
    QPixmap pm(size * scale);
    pm.setDevicePixelRatio(scale);
    // A new pixmap's content is undefined until filled.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    MaterialIcon::paint(p, QRectF(QPointF(0, 0), QSizeF(size)), name_, colorFor(mode), style_);
    return pm;
}

QIconEngine* MaterialIconEngine::clone() const {
    return new MaterialIconEngine(name_, color_, style_);
}

}  // namespace dovrel
