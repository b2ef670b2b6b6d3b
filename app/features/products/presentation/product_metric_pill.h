#pragma once

#include "core/widgets/decorated_box.h"

#include <QColor>
#include <QString>

namespace dovrel {

class ElidedLabel;

// One of the products screen's figures on one line: an icon, a label and a value in a frame
// tinted with the figure's colour.
class ProductMetricPill final : public DecoratedBox {
public:
    ProductMetricPill(const QString& icon, const QString& label, const QColor& accent,
                      QWidget* parent = nullptr);

    ElidedLabel* valueLabel() const { return value_; }

private:
    ElidedLabel* value_ = nullptr;
};

}  // namespace dovrel
