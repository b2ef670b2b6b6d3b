#pragma once

#include "core/widgets/decorated_box.h"

namespace dovrel {

class ElidedLabel;

// A small card of one fixed width: an icon, a grey label and a bold value under it.
class MetaCard final : public DecoratedBox {
public:
    MetaCard(const QString& icon, const QString& label, const QString& value,
             QWidget* parent = nullptr);

    ElidedLabel* valueLabel() const { return value_; }

private:
    ElidedLabel* value_;
};

}  // namespace dovrel
