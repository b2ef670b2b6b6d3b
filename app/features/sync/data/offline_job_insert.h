#pragma once

#include "features/sync/domain/offline_sync_job.h"

#include <QString>

namespace dovrel {

class SqliteDatabase;

// Inserts the job as a new row of the queue and returns the id it was stored under. A stored
// job is never replaced: when the id is taken (sale ids of an older version began again at
// every start) the job takes the id followed by "-" and the first free microsecond stamp from
// its creation time, which the server then also receives as its idempotency key.
QString insertOfflineJob(SqliteDatabase& db, OfflineSyncJob job);

}  // namespace dovrel
