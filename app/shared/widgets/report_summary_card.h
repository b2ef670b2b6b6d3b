#pragma once

#include "core/widgets/app_surface.h"

#include <QColor>

class QLabel;

namespace dovrel {

class TintedIconTile;

// The key figure of a report: the icon in the colour on a light tint of it beside the grey
// title, the value under them in large heavy text in the colour, and the caption, when there is
// one, in small grey text.
class ReportSummaryCard final : public AppSurface {
public:
    ReportSummaryCard(const QString& title, const QString& icon, const QColor& color,
                      const QString& caption = QString(), QWidget* parent = nullptr);

    void setValue(const QString& text);
    // A figure whose colour follows its sign.
    void setValue(const QString& text, const QColor& color);
    QString valueText() const;
    QString title() const;
    QString caption() const;
    QColor color() const { return color_; }

private:
    TintedIconTile* icon_;
    QLabel* title_;
    QLabel* value_;
    QLabel* caption_ = nullptr;
    QColor color_;
};

}  // namespace dovrel
