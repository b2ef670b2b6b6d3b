/*
 * Draws icons as text: the icon font turns a symbol's name into its glyph through a ligature.
 * paint() does the drawing; pixmap() and icon() both go through MaterialIconEngine, which calls
 * back into paint().
 */
#include "core/theme/material_icon.h"

#include "core/theme/app_fonts.h"
#include "core/theme/material_icon_engine.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace dovrel {

QFont MaterialIcon::font(int pixelSize, MaterialIconStyle style) {
    QFont f(AppFonts::iconFamily(style));
    // QFont accepts only pixel sizes above zero.
    f.setPixelSize(std::max(1, pixelSize));
    f.setStyleStrategy(QFont::NoFontMerging);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void MaterialIcon::paint(QPainter& painter, const QRectF& rect, const QString& name,
                         const QColor& color, MaterialIconStyle style) {
    const qreal em = std::min(rect.width(), rect.height());
    if (em <= 0 || name.isEmpty()) return;
    painter.save();
    // The symbols are designed in a one-em square standing on the baseline.
    QFont f = font(1, style);
    // Truncates to whole pixels, so 23.7 draws at 23 and stays inside the rectangle.
    f.setPixelSize(std::max(1, static_cast<int>(em)));
    painter.setFont(f);
    painter.setPen(color);
    // Names are Latin text and must run left to right even in a right-to-left interface.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal size = f.pixelSize();
    // For a 40×24 rectangle at the origin, size is 24 and the centre (20, 12), so the baseline
    // starts at (8, 24).
    const QPointF baseline(rect.center().x() - size / 2, rect.center().y() + size / 2);
    painter.drawText(baseline, name);
    painter.restore();
}

QPixmap MaterialIcon::pixmap(const QString& name, const QColor& color, int size,
                             MaterialIconStyle style, qreal devicePixelRatio) {
    // The fallback reads qApp, so the application object must exist.
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : qApp->devicePixelRatio();
    MaterialIconEngine engine(name, color, style);
    return engine.scaledPixmap(QSize(size, size), QIcon::Normal, QIcon::Off, dpr);
}

void MaterialIcon::openFaces() {
    for (const MaterialIconStyle style : {MaterialIconStyle::Outlined, MaterialIconStyle::Rounded}) {
        // Measuring text makes Qt load the face; the width itself is not needed.
        QFontMetrics(font(24, style)).horizontalAdvance(QStringLiteral("home"));
    }
}

QIcon MaterialIcon::icon(const QString& name, const QColor& color, MaterialIconStyle style) {
    return QIcon(new MaterialIconEngine(name, color, style));
}

}  // namespace dovrel
