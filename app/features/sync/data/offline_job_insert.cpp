#include "features/sync/data/offline_job_insert.h"

#include "core/database/new_row_insert.h"
#include "core/database/sqlite_database.h"

namespace dovrel {

namespace {

const QString kTable = QStringLiteral("offline_sales_queue");

bool taken(SqliteDatabase& db, const QString& id) {
    return db
        .queryFirst(QStringLiteral("SELECT 1 FROM offline_sales_queue WHERE id = ? LIMIT 1"), {id})
        .has_value();
}

}  // namespace

QString insertOfflineJob(SqliteDatabase& db, OfflineSyncJob job) {
    if (taken(db, job.id)) {
        const QString base = job.id + QLatin1Char('-');
        std::int64_t stamp = microsSinceEpoch(job.createdAt);
        while (taken(db, base + QString::number(stamp))) ++stamp;
        job.id = base + QString::number(stamp);
    }
    // A plain insert: a clash fails instead of replacing a stored job.
    insertNewRow(db, kTable, job.toRow());
    return job.id;
}

}  // namespace dovrel
