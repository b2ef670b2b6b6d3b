#pragma once

#include "shared/widgets/figure_pill.h"

namespace dovrel {

// A count of the roles screen over what it counts, on the page's grey in a thin frame.
class MetricPill final : public FigurePill {
public:
    MetricPill(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString value() const { return valueText(); }
};

}  // namespace dovrel
