#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace dovrel {

// One named text style: the Cairo font at its size and weight, its colour and line height.
struct AppTextStyle {
    QFont font;
    QColor color;
    qreal lineHeight = 1.0;  // a multiple of the font size

    AppTextStyle withWeight(int weight) const;
    AppTextStyle withColor(const QColor& c) const;
    // Sizes are logical pixels; a fraction (10.5) is kept through the point size.
    AppTextStyle withSize(qreal pixelSize) const;

    qreal pixelSize() const;
    qreal lineHeightPixels() const { return pixelSize() * lineHeight; }

    // Font and text colour on a widget, through its palette (no style sheet of its own).
    void applyTo(QWidget* widget) const;
};

}  // namespace dovrel
