#pragma once

#include "features/settings/application/settings_record_controller.h"
#include "features/settings/data/store_settings_mapping.h"

namespace dovrel {

class StoreSettingsController final
    : public SettingsRecordController<StoreSettings, StoreSettingsMapping> {
public:
    explicit StoreSettingsController(ProviderContainer& container)
        : SettingsRecordController(container) {}

    // The currency is held in normal form, whatever the caller put into the record.
    [[nodiscard]] bool save(const StoreSettings& settings) {
        return SettingsRecordController::save(settings.copyWith({}));
    }
};

}  // namespace dovrel
