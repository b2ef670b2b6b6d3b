#pragma once

#include "core/widgets/decorated_box.h"

namespace dovrel {

class ElidedLabel;

// A framed figure of the users screen: a tinted icon square, the title over the value.
class SummaryTile final : public DecoratedBox {
public:
    SummaryTile(const QString& title, const QString& icon, const QColor& tone,
                QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const;

private:
    ElidedLabel* value_;
};

}  // namespace dovrel
