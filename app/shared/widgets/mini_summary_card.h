#pragma once

#include "core/widgets/decorated_box.h"

namespace dovrel {

class ElidedLabel;

// A small white card with a label over a value in the accent colour.
class MiniSummaryCard : public DecoratedBox {
public:
    MiniSummaryCard(const QString& label, const QString& value, const QColor& accent,
                    QWidget* parent = nullptr);

    ElidedLabel* valueLabel() const { return value_; }

private:
    ElidedLabel* value_;
};

}  // namespace dovrel
