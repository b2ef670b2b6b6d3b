#pragma once

#include "features/settings/application/settings_overview.h"

#include <QWidget>

namespace dovrel {

class ElidedLabel;

// The header pill: a small grey label over the value in the pill's colour, on a tint of it.
class SettingsStatePill final : public QWidget {
public:
    explicit SettingsStatePill(QWidget* parent = nullptr);

    void setPill(const SettingsPillState& pill);
    const SettingsPillState& pill() const { return pill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color() const;

    SettingsPillState pill_;
    ElidedLabel* label_;
    ElidedLabel* value_;
};

}  // namespace dovrel
