#pragma once

#include "features/settings/application/settings_record_controller.h"
#include "features/settings/data/operational_settings_mapping.h"

namespace dovrel {

class OperationalSettingsController final
    : public SettingsRecordController<OperationalSettings, OperationalSettingsMapping> {
public:
    // A store with no settings at all gets the switches written at once.
    explicit OperationalSettingsController(ProviderContainer& container);

    // Saves the current switches with the given ones changed.
    [[nodiscard]] bool update(const OperationalSettings::Changes& changes) {
        return save(state().copyWith(changes));
    }
};

}  // namespace dovrel
