#pragma once

#include "shared/widgets/figure_pill.h"

namespace dovrel {

// A small label over an amount in the chip's colour, on a light tint of it.
class ShiftSummaryChip final : public FigurePill {
public:
    ShiftSummaryChip(const QString& label, const QString& amount, const QColor& color,
                     QWidget* parent = nullptr);

    QString amount() const { return valueText(); }
};

}  // namespace dovrel
