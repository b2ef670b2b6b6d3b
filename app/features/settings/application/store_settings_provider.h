#pragma once

#include "core/state/provider.h"
#include "features/settings/application/store_settings_controller.h"

namespace dovrel {

// Store-scoped: built anew from the open store after every store-scope switch.
inline const Provider<StoreSettingsController> storeSettingsProvider{
    "storeSettingsProvider",
    [](ProviderContainer& c) { return std::make_unique<StoreSettingsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
