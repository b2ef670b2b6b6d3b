#pragma once

#include "core/widgets/app_surface.h"

#include <QColor>

class QLabel;

namespace dovrel {

// A key figure: the icon in the colour on a light tint of it beside the grey title, and the
// value under them in large heavy text in the colour.
class SummaryFigureCard final : public AppSurface {
public:
    SummaryFigureCard(const QString& title, const QString& icon, QWidget* parent = nullptr);

    void setValue(const QString& text, const QColor& color);
    QString valueText() const;

private:
    QLabel* icon_;
    QLabel* value_;
    QString iconName_;
};

}  // namespace dovrel
