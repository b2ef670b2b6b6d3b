#pragma once

#include "features/sync/domain/offline_sync_job.h"
#include "features/sync/domain/sync_queue_status.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

class LocalDatabaseService;

// The offline sale queue of the open store; nothing without one. Fetched newest first.
void upsertJob(LocalDatabaseService& store, const OfflineSyncJob& job);
QList<OfflineSyncJob> fetchJobs(LocalDatabaseService& store);
// The jobs not yet synced (pending, syncing, failed, or a status text it does not know),
// newest first, read without going through the synced ones.
QList<OfflineSyncJob> fetchUnsyncedJobs(LocalDatabaseService& store);
void markJobStatus(LocalDatabaseService& store, const QString& id, SyncQueueStatus status,
                   const std::optional<QString>& errorMessage = std::nullopt,
                   bool incrementRetry = false);
// The job stored under the id, if any.
std::optional<OfflineSyncJob> fetchJob(LocalDatabaseService& store, const QString& id);

}  // namespace dovrel
