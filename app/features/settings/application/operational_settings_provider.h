#pragma once

#include "core/state/provider.h"
#include "features/settings/application/operational_settings_controller.h"

namespace dovrel {

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<OperationalSettingsController> operationalSettingsProvider{
    "operationalSettingsProvider",
    [](ProviderContainer& c) { return std::make_unique<OperationalSettingsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
