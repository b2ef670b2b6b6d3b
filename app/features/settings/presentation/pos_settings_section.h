#pragma once

#include "core/state/provider_watch.h"
#include "features/settings/application/operational_settings_controller.h"
#include "features/settings/presentation/settings_section_frame.h"

namespace dovrel {

class ToggleSwitch;

// The five switches of daily work, each saved as soon as it is turned.
class PosSettingsSection final : public SettingsSectionFrame {
public:
    explicit PosSettingsSection(ProviderContainer& container, QWidget* parent = nullptr);

private:
    using Flag = bool OperationalSettings::*;
    using ChangeField = std::optional<bool> OperationalSettings::Changes::*;

    void refresh();

    ProviderContainer& container_;
    ProviderWatch<OperationalSettingsController> settings_;
    QList<QPair<ToggleSwitch*, Flag>> switches_;
};

}  // namespace dovrel
