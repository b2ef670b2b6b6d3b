#pragma once

#include "features/settings/application/settings_overview.h"
#include "shared/widgets/figure_pill.h"

namespace dovrel {

// The header pill: a small grey label over the value in the pill's colour, on a tint of it.
class SettingsStatePill final : public FigurePill {
public:
    explicit SettingsStatePill(QWidget* parent = nullptr);

    void setPill(const SettingsPillState& pill);
    const SettingsPillState& pill() const { return pill_; }

private:
    SettingsPillState pill_;
};

}  // namespace dovrel
