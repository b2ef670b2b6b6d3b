/*
 * Derives changed copies of a text style, leaving the original as it is, and puts a style on a
 * widget. Whole pixel sizes are stored in the font as pixels and fractional ones as points, so
 * pixelSize() has to read both forms back.
 */
#include "core/theme/app_text_style.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace dovrel {

namespace {

// Point size that gives `pixelSize` on the screen's logical dpi (96 unless configured).
qreal pointSizeFor(qreal pixelSize) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    return pixelSize * 72.0 / dpi;
}

}  // namespace

AppTextStyle AppTextStyle::withWeight(int weight) const {
    AppTextStyle s = *this;
    s.font.setWeight(static_cast<QFont::Weight>(weight));
    return s;
}

AppTextStyle AppTextStyle::withColor(const QColor& c) const {
    AppTextStyle s = *this;
    s.color = c;
    return s;
}

AppTextStyle AppTextStyle::withSize(qreal pixelSize) const {
    AppTextStyle s = *this;
    // setPixelSize() takes an int, so 10.5 goes in as points: 10.5 * 72 / 96 = 7.875 at 96 dpi.
    if (std::floor(pixelSize) == pixelSize) {
        s.font.setPixelSize(static_cast<int>(pixelSize));
    } else {
        s.font.setPointSizeF(pointSizeFor(pixelSize));
    }
    return s;
}

qreal AppTextStyle::pixelSize() const {
    // A font sized in points reports -1 here; 7.875 points at 96 dpi give 10.5 back.
    if (font.pixelSize() > 0) return font.pixelSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
    return font.pointSizeF() * dpi / 72.0;
}

void AppTextStyle::applyTo(QWidget* widget) const {
    widget->setFont(font);
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    widget->setPalette(p);
}

}  // namespace dovrel
