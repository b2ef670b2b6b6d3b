#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/sync/application/offline_sync_queue_controller.h"

namespace dovrel {

// How many queued jobs still wait for the server (pending, failed or syncing): the length of the
// queue's list, which holds exactly those, so a queued sale costs no count of the whole queue.
// Follows the queue across store switches.
class PendingSyncJobsCountController final : public StateController<int> {
public:
    explicit PendingSyncJobsCountController(ProviderContainer& container);

private:
    void recount(const OfflineSyncQueueController& queue);

    ProviderWatch<OfflineSyncQueueController> queue_;
};

}  // namespace dovrel
