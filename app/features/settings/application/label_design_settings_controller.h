/*
 * Binds the shared settings record controller to the label design settings and their mapping,
 * adding no state or behaviour of its own.
 */
#pragma once

#include "features/settings/application/settings_record_controller.h"
#include "features/settings/data/label_design_settings_mapping.h"

namespace dovrel {

class LabelDesignSettingsController final
    : public SettingsRecordController<LabelDesignSettings, LabelDesignSettingsMapping> {
public:
    explicit LabelDesignSettingsController(ProviderContainer& container)
        : SettingsRecordController(container) {}
};

}  // namespace dovrel
