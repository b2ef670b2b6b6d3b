#pragma once

#include "core/theme/app_text_style.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

class QLabel;

namespace dovrel {

// A small pill of a figure on a light tint of its colour, with a slightly stronger border of
// it: the icon in the colour, the label in small grey type and the value in bold in the colour.
// Inline puts the three on one line; Stacked puts the label over the value beside the icon,
// which is narrower. Without an icon or a label the pill shows only what it has (a count pill).
class FigurePill : public QWidget {
public:
    enum class Arrangement { Inline, Stacked };

    // The sizes and tints of a pill; each arrangement has its own, which a screen may vary.
    struct Look {
        QMargins margins;
        int spacing = 0;      // beside the icon, and between the label and the value inline
        int textSpacing = 0;  // between the label and the value stacked
        AppTextStyle label;
        AppTextStyle value;   // shown in the pill's colour
        int iconSize = 0;
        qreal fill = 0.08;    // the tints of the colour for the ground and the border
        qreal border = 0.30;
        qreal radius = -1;    // half the height when negative
        // Stacked: a count over what it counts, both in the middle.
        bool valueOverLabel = false;
        // A ground and a border of their own instead of tints of the colour, where given.
        QColor ground;
        QColor outline;
    };
    static Look lookOf(Arrangement arrangement);

    FigurePill(const QString& icon, const QString& label, const QColor& color,
               Arrangement arrangement = Arrangement::Inline, QWidget* parent = nullptr);
    FigurePill(const QString& icon, const QString& label, const QColor& color,
               Arrangement arrangement, const Look& look, QWidget* parent = nullptr);

    void setValue(const QString& text);
    // A figure whose colour follows its sign.
    void setValue(const QString& text, const QColor& color);
    QString valueText() const;
    // Keeps room for `widest`, so that a line of pills does not move as their figures change.
    void reserveValueWidth(const QString& widest);
    QString label() const;
    void setLabel(const QString& text);
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColor();

    QString iconName_;
    QLabel* icon_;
    QLabel* label_;
    QLabel* value_;
    QColor color_;
    Arrangement arrangement_;
    Look look_;
};

}  // namespace dovrel
