/*
 * Keeps an in-memory list of the unsynced sale jobs in step with the database. Construction and
 * refresh read the whole queue, while push results are applied to the list alone. A new sale is
 * stored at once but only its id is remembered; a zero-delay timer later reads the job back and
 * lists it. This delay lets a surrounding transaction commit or roll back first.
 */
#include "features/sync/application/offline_sync_queue_controller.h"

#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/sync/data/offline_job_insert.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/sync/domain/offline_sale_payload.h"
#include "features/sync/sync_log.h"

#include <QDebug>
#include <QSet>
#include <QTimer>

#include <exception>
#include <utility>

namespace dovrel {

namespace {

// A read failure ends here as a logged warning and an empty list, so building the controller or
// refreshing does not fail because of it.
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
    // The reload covers these ids. Left in place, they would be inserted a second time by the
    // pending timer, which does not check for jobs already listed.
    queued_.clear();
    setState(loadJobs(database_));
}

void OfflineSyncQueueController::showMarked(const QStringList& ids, SyncQueueStatus status,
                                            TimePoint at,
                                            const std::optional<QString>& errorMessage,
                                            bool incrementRetry) {
    if (ids.isEmpty()) return;
    const QSet<QString> marked(ids.cbegin(), ids.cend());
    updateState([&](QList<OfflineSyncJob>& jobs) {
        // Synced jobs are removed rather than marked, since the list holds only waiting ones.
        if (status == SyncQueueStatus::synced) {
            jobs.removeIf([&](const OfflineSyncJob& job) { return marked.contains(job.id); });
            return;
        }
        for (OfflineSyncJob& job : jobs) {
            if (marked.contains(job.id)) job.mark(status, at, errorMessage, incrementRetry);
        }
    });
}

void OfflineSyncQueueController::showPushed(const QStringList& sent, const QStringList& unread,
                                            TimePoint at) {
    // With A, B and C listed, A sent and B unread, C is removed, B stays unchanged and A is then
    // marked syncing.
    QSet<QString> waiting(sent.cbegin(), sent.cend());
    for (const QString& id : unread) waiting.insert(id);
    // Jobs stored since the last turn are listed on the next one: they are not dropped here.
    for (const QString& id : std::as_const(queued_)) waiting.insert(id);
    updateState([&](QList<OfflineSyncJob>& jobs) {
        jobs.removeIf([&](const OfflineSyncJob& job) { return !waiting.contains(job.id); });
    });
    showMarked(sent, SyncQueueStatus::syncing, at);
}

void OfflineSyncQueueController::enqueueSale(const Sale& sale) {
    const OfflineSyncJob job = offlineJobForSale(sale, platform().clock->now());
    QString storedId;
    // A false result means nothing was stored, so there is no id to list.
    if (!database_.runInOperationalTransaction(
            [&](SqliteDatabase& db) { storedId = insertOfflineJob(db, job); })) {
        return;
    }
    queued_.append(storedId);
    // Only the first id of a batch starts the timer: three sales in one turn share a single pass.
    // With this as context, Qt drops the call if the controller is destroyed first.
    if (queued_.size() == 1) QTimer::singleShot(0, this, [this] { listQueued(); });
}

void OfflineSyncQueueController::listQueued() {
    if (queued_.isEmpty()) return;  // a reload in between listed them
    QList<OfflineSyncJob> kept;
    try {
        // Read back by key: a job whose sale was rolled back is not there, and one a push has
        // had confirmed since no longer waits.
        for (const QString& id : std::as_const(queued_)) {
            auto job = fetchJob(database_, id);
            if (job && job->status != SyncQueueStatus::synced) kept.append(std::move(*job));
        }
    } catch (const std::exception& e) {
        qCWarning(logSync, "a queued sale could not be read back: %s", e.what());
        // Falls back to reading the whole queue, which also clears the remembered ids.
        refresh();
        return;
    }
    // Cleared before the state changes, so a sale queued by a listener during the update counts as
    // the first of a new batch and starts its own timer.
    queued_.clear();
    if (kept.isEmpty()) return;
    updateState([&kept](QList<OfflineSyncJob>& jobs) {
        for (OfflineSyncJob& job : kept) {
            // Newest first: a new job normally goes in front; a clock set back puts it further in.
            qsizetype at = 0;
            while (at < jobs.size() && jobs[at].createdAt > job.createdAt) ++at;
            // With jobs from times 50, 40 and 20 listed, one from 30 lands at index 2. On equal
            // times the new job goes in front.
            jobs.insert(at, std::move(job));
        }
    });
}

}  // namespace dovrel
