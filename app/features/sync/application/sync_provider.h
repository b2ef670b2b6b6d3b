/*
 * Declares the store-scoped provider that builds the sync controller from the container passed to
 * it.
 */
#pragma once

#include "core/state/provider.h"
#include "features/sync/application/sync_controller.h"

namespace dovrel {

inline const Provider<SyncController> syncProvider{
    "syncProvider", [](ProviderContainer& c) { return std::make_unique<SyncController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
