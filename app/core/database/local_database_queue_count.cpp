// The waiting part of the offline sale queue. Synced jobs pile up with every sale, so the
// waiting ones are found through the status index, never by reading the whole queue.
#include "core/database/local_database_service.h"

#include "core/database/sqlite_database.h"

namespace dovrel {

namespace {

// An unknown status reads as pending, so everything but "synced" still waits. Two ranges
// instead of "<>" let SQLite use the index.
const QString kWaiting = QStringLiteral("(status < 'synced' OR status > 'synced')");

}  // namespace

QList<OfflineSyncJob> LocalDatabaseService::fetchUnsyncedJobs() {
    auto db = operational_;
    if (!db) return {};
    SqliteStatement select = db->prepare(
        QStringLiteral("SELECT * FROM offline_sales_queue WHERE %1 ORDER BY created_at DESC")
            .arg(kWaiting));
    QList<OfflineSyncJob> jobs;
    while (select.step()) jobs.append(OfflineSyncJob::fromRow(select.row()));
    return jobs;
}

std::int64_t LocalDatabaseService::countUnsyncedJobs() {
    auto db = operational_;
    if (!db) return 0;
    const auto row = db->queryFirst(
        QStringLiteral("SELECT COUNT(*) AS n FROM offline_sales_queue WHERE %1").arg(kWaiting));
    return row ? row->requiredInt(QStringLiteral("n")) : 0;
}

}  // namespace dovrel
