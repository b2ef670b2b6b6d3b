#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/sync/application/offline_mode_controller.h"
#include "features/sync/application/offline_sync_queue_controller.h"
#include "features/sync/application/pending_sync_jobs_count_controller.h"
#include "features/sync/application/sync_bootstrap_link.h"
#include "features/sync/application/sync_controller.h"
#include "features/sync/application/sync_status_controller.h"

namespace dovrel {

inline const Provider<OfflineModeController> offlineModeProvider{
    "offlineModeProvider",
    [](ProviderContainer&) { return std::make_unique<OfflineModeController>(); },
    ProviderScope::Store};

inline const Provider<OfflineSyncQueueController> offlineSyncQueueProvider{
    "offlineSyncQueueProvider",
    [](ProviderContainer& c) { return std::make_unique<OfflineSyncQueueController>(c); },
    ProviderScope::Store};

// Not reset by the store-scope switch: it follows the queue it counts.
inline const Provider<PendingSyncJobsCountController> pendingSyncJobsCountProvider{
    "pendingSyncJobsCountProvider",
    [](ProviderContainer& c) { return std::make_unique<PendingSyncJobsCountController>(c); }};

// Read once at start so that every sign-in and restore is followed by a bootstrap.
inline const Provider<SyncBootstrapLink> syncBootstrapLinkProvider{
    "syncBootstrapLinkProvider",
    [](ProviderContainer& c) { return std::make_unique<SyncBootstrapLink>(c); }};

inline const Provider<SyncController> syncProvider{
    "syncProvider", [](ProviderContainer& c) { return std::make_unique<SyncController>(c); },
    ProviderScope::Store};

// Not reset by the store-scope switch: it follows the providers it is made from.
inline const Provider<SyncStatusController> syncStatusProvider{
    "syncStatusProvider",
    [](ProviderContainer& c) { return std::make_unique<SyncStatusController>(c); }};

}  // namespace dovrel
