/*
 * Binds the shared record controller to the system preferences and their mapping; loading, change
 * tracking and saving are inherited without additions.
 */
#pragma once

#include "features/settings/application/settings_record_controller.h"
#include "features/settings/data/system_preferences_mapping.h"

namespace dovrel {

class SystemPreferencesController final
    : public SettingsRecordController<SystemPreferences, SystemPreferencesMapping> {
public:
    explicit SystemPreferencesController(ProviderContainer& container)
        : SettingsRecordController(container) {}
};

}  // namespace dovrel
