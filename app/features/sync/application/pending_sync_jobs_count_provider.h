#pragma once

#include "core/state/provider.h"
#include "features/sync/application/pending_sync_jobs_count_controller.h"

namespace dovrel {

// Not reset by the store-scope switch: it follows the queue it counts.
inline const Provider<PendingSyncJobsCountController> pendingSyncJobsCountProvider{
    "pendingSyncJobsCountProvider",
    [](ProviderContainer& c) { return std::make_unique<PendingSyncJobsCountController>(c); }};

}  // namespace dovrel
