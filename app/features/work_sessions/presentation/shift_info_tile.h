#pragma once

#include "core/widgets/decorated_box.h"

class QLabel;

namespace dovrel {

// One information row of the shift dialogs: an icon, "label: ", and the value at the row's end.
class ShiftInfoTile final : public DecoratedBox {
public:
    ShiftInfoTile(const QString& iconName, const QString& label, const QString& value,
                  QWidget* parent = nullptr);

    QString value() const;
    void setValue(const QString& value);

private:
    QLabel* value_;
};

}  // namespace dovrel
