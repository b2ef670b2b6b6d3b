/*
 * Registers the offline switch under store scope, so a store switch brings a new controller that
 * starts off.
 */
#pragma once

#include "core/state/provider.h"
#include "features/sync/application/offline_mode_controller.h"

namespace dovrel {

inline const Provider<OfflineModeController> offlineModeProvider{
    "offlineModeProvider",
    [](ProviderContainer&) { return std::make_unique<OfflineModeController>(); },
    ProviderScope::Store};

}  // namespace dovrel
