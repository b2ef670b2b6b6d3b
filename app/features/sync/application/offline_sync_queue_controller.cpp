#include "features/sync/application/offline_sync_queue_controller.h"

#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/sync/data/offline_job_insert.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/sync/domain/offline_sale_payload.h"
#include "features/sync/sync_log.h"

#include <QDebug>
#include <QTimer>

#include <exception>

namespace dovrel {

namespace {

QList<OfflineSyncJob> loadJobs(LocalDatabaseService& db) {
    try {
        return fetchUnsyncedJobs(db);
    } catch (const std::exception& e) {
        qCWarning(logSync, "the offline sale queue could not be read: %s", e.what());
        return {};
    }
}

}  // namespace

OfflineSyncQueueController::OfflineSyncQueueController(ProviderContainer& container)
    : StateController(QList<OfflineSyncJob>{}), database_(*container.read(localDatabaseProvider)) {
    setState(loadJobs(database_));
}

void OfflineSyncQueueController::refresh() {
    refreshPending_ = false;
    setState(loadJobs(database_));
}

void OfflineSyncQueueController::enqueueSale(const Sale& sale) {
    const OfflineSyncJob job = offlineJobForSale(sale, platform().clock->now());
    if (!database_.runInOperationalTransaction(
            [&job](SqliteDatabase& db) { insertOfflineJob(db, job); })) {
        return;
    }
    if (refreshPending_) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (refreshPending_) refresh();
    });
}

}  // namespace dovrel
