#include "features/sync/application/pending_sync_jobs_count_controller.h"

#include "core/database/local_database_provider.h"
#include "features/sync/application/sync_providers.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/sync/sync_log.h"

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
            static_cast<int>(countUnsyncedJobs(*container_.read(localDatabaseProvider)));
        if (count != state()) setState(count);
    } catch (const std::exception& e) {
        qCWarning(logSync, "the waiting sync jobs could not be counted: %s", e.what());
    }
}

}  // namespace dovrel
