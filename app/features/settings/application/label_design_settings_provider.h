#pragma once

#include "core/state/provider.h"
#include "features/settings/application/label_design_settings_controller.h"

namespace dovrel {

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<LabelDesignSettingsController> labelDesignSettingsProvider{
    "labelDesignSettingsProvider",
    [](ProviderContainer& c) { return std::make_unique<LabelDesignSettingsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
