/*
 * Registers the sale queue under store scope, because the controller holds on to one database and
 * its jobs.
 */
#pragma once

#include "core/state/provider.h"
#include "features/sync/application/offline_sync_queue_controller.h"

namespace dovrel {

inline const Provider<OfflineSyncQueueController> offlineSyncQueueProvider{
    "offlineSyncQueueProvider",
    [](ProviderContainer& c) { return std::make_unique<OfflineSyncQueueController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
