#pragma once

#include "core/widgets/decorated_box.h"

class QLabel;

namespace dovrel {

// A small label over an amount, both in the chip's colour on a light tint of it.
class ShiftSummaryChip final : public DecoratedBox {
public:
    ShiftSummaryChip(const QString& label, const QString& amount, const QColor& color,
                     QWidget* parent = nullptr);

    QString amount() const;

private:
    QLabel* amount_;
};

}  // namespace dovrel
