#pragma once

#include "features/sync/domain/offline_sync_job.h"
#include "features/sync/domain/sync_queue_status.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

// The offline sale queue of the open store; nothing without one. Fetched newest first.
void upsertJob(LocalDatabaseService& store, const OfflineSyncJob& job);
QList<OfflineSyncJob> fetchJobs(LocalDatabaseService& store);
// The jobs not yet synced (pending, syncing, failed, or a status text it does not know),
// newest first, read without going through the synced ones.
QList<OfflineSyncJob> fetchUnsyncedJobs(LocalDatabaseService& store);
QList<OfflineSyncJob> fetchUnsyncedJobs(SqliteDatabase& db);
// The jobs a push sends: those fetchUnsyncedJobs reads, in its order, as the request's "sales"
// entries (their keys, then their payloads' members as stored), so a long backlog is sent
// without building every sale again. A job whose payload is not a JSON object is left out,
// logged, and stays as it is: only its id is given.
struct OutgoingJobs {
    QStringList ids;  // the jobs in `sales`, in its order
    QByteArray sales;  // what it began with, then the entries, comma-separated
    QStringList unreadable;
};
// `opening` begins `sales`: the request the entries go into starts with it, so that a backlog's
// text is never moved to put it in front.
OutgoingJobs fetchOutgoingJobs(LocalDatabaseService& store, QByteArrayView opening = {});
// Sets the status of each job, its update time and, only for a failed job, the error text (the
// given one, else the one it had; any other status clears it), and raises the retry count when
// asked. Every job in one transaction, and nothing else of a row is written; an id not stored
// is passed over.
void markJobsStatus(LocalDatabaseService& store, const QStringList& ids, SyncQueueStatus status,
                    TimePoint at, const std::optional<QString>& errorMessage = std::nullopt,
                    bool incrementRetry = false);
// Marks every waiting job but those in `except` as syncing at `at`, its error cleared and its
// retry count kept: within the transaction that fetched them, exactly the jobs
// fetchOutgoingJobs gave as readable. One pass over the index of waiting jobs, with no id looked
// up on its own.
void markWaitingJobsSyncing(LocalDatabaseService& store, TimePoint at,
                            const QStringList& except = {});
// One job, at the clock's time.
void markJobStatus(LocalDatabaseService& store, const QString& id, SyncQueueStatus status,
                   const std::optional<QString>& errorMessage = std::nullopt,
                   bool incrementRetry = false);
// The job stored under the id, if any.
std::optional<OfflineSyncJob> fetchJob(LocalDatabaseService& store, const QString& id);

}  // namespace dovrel
