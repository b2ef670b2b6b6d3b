#pragma once

#include "core/widgets/decorated_box.h"

class QLabel;

namespace dovrel {

// A tinted box with a grey label over a value that wraps.
class InfoBox final : public DecoratedBox {
public:
    InfoBox(const QString& label, const QString& value, QWidget* parent = nullptr);

    QLabel* valueLabel() const { return value_; }

private:
    QLabel* value_;
};

}  // namespace dovrel
