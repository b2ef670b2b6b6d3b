#pragma once

#include "core/state/provider.h"
#include "features/settings/application/system_preferences_controller.h"

namespace dovrel {

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<SystemPreferencesController> systemPreferencesProvider{
    "systemPreferencesProvider",
    [](ProviderContainer& c) { return std::make_unique<SystemPreferencesController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
