/*
 * Publishes the length of the waiting sale queue as a number, recounted whenever the watched queue
 * reports a change.
 */
#include "features/sync/application/pending_sync_jobs_count_controller.h"

#include "features/sync/application/sync_providers.h"

namespace dovrel {

PendingSyncJobsCountController::PendingSyncJobsCountController(ProviderContainer& container)
    : StateController(0),
      queue_(container, offlineSyncQueueProvider, this,
             [this](OfflineSyncQueueController& queue) { recount(queue); }) {
    recount(queue_.current());
}

void PendingSyncJobsCountController::recount(const OfflineSyncQueueController& queue) {
    const auto count = static_cast<int>(queue.state().size());
    // A job going from pending to syncing leaves the length alone, so listeners are not woken.
    if (count != state()) setState(count);
}

}  // namespace dovrel
