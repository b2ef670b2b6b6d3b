#include "features/sync/application/pending_sync_jobs_count_controller.h"

#include "core/database/local_database_provider.h"
#include "features/sync/application/offline_sync_queue_provider.h"

#include <QDebug>

#include <exception>

namespace dovrel {

PendingSyncJobsCountController::PendingSyncJobsCountController(ProviderContainer& container)
    : StateController(0),
      container_(container),
      queue_(container, offlineSyncQueueProvider, this,
             [this](OfflineSyncQueueController&) { recount(); }) {
    recount();
}

void PendingSyncJobsCountController::recount() {
    try {
        const auto count =
            static_cast<int>(container_.read(localDatabaseProvider)->countUnsyncedJobs());
        if (count != state()) setState(count);
    } catch (const std::exception& e) {
        qWarning("Dovrel Pos: the waiting sync jobs could not be counted: %s", e.what());
    }
}

}  // namespace dovrel
