#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/sync/application/offline_sync_queue_controller.h"

namespace dovrel {

// How many queued jobs still wait for the server (pending, failed or syncing), counted by the
// database whenever the queue changes; follows the queue across store switches.
class PendingSyncJobsCountController final : public StateController<int> {
public:
    explicit PendingSyncJobsCountController(ProviderContainer& container);

private:
    void recount();

    ProviderContainer& container_;
    ProviderWatch<OfflineSyncQueueController> queue_;
};

}  // namespace dovrel
