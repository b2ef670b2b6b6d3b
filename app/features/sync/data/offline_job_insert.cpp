/*
 * Stores a job under its own id, or under a stamped one when the queue already holds that id.
 */
#include "features/sync/data/offline_job_insert.h"

#include "core/database/sqlite_database.h"
#include "features/sync/data/queued_job_rows.h"

namespace dovrel {

namespace {

bool taken(SqliteDatabase& db, const QString& id) {
    return db
        .queryFirst(QStringLiteral("SELECT 1 FROM offline_sales_queue WHERE id = ? LIMIT 1"), {id})
        .has_value();
}

}  // namespace

QString insertOfflineJob(SqliteDatabase& db, OfflineSyncJob job) {
    if (taken(db, job.id)) {
        const QString base = job.id + QLatin1Char('-');
        // With S1 taken and a creation stamp of 1000, S1-1000 is tried first, then S1-1001, until
        // an id is free.
        std::int64_t stamp = microsSinceEpoch(job.createdAt);
        while (taken(db, base + QString::number(stamp))) ++stamp;
        job.id = base + QString::number(stamp);
    }
    // Plain inserts: a clash fails instead of replacing a stored job.
    QueuedJobRows::of(job).store(db, false);
    return job.id;
}

}  // namespace dovrel
