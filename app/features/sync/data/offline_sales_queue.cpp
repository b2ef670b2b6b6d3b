// The offline sale queue. Synced jobs pile up with every sale, so the waiting ones are found
// through the status index, never by reading the whole queue.
#include "features/sync/data/offline_sales_queue.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "core/database/table_rows.h"
#include "core/platform/platform_services.h"

namespace dovrel {

namespace {

// An unknown status reads as pending, so everything but "synced" still waits. Two ranges
// instead of "<>" let SQLite use the index.
const QString kWaiting = QStringLiteral("(status < 'synced' OR status > 'synced')");

}  // namespace

void upsertJob(LocalDatabaseService& store, const OfflineSyncJob& job) {
    if (auto db = store.operationalDatabase()) {
        upsertRow(*db, QStringLiteral("offline_sales_queue"), job.toRow());
    }
}

QList<OfflineSyncJob> fetchJobs(LocalDatabaseService& store) {
    auto db = store.operationalDatabase();
    if (!db) return {};
    return loadMapped(*db, QStringLiteral("offline_sales_queue"), QStringLiteral("created_at"),
                      SortOrder::descending, OfflineSyncJob::fromRow);
}

QList<OfflineSyncJob> fetchUnsyncedJobs(LocalDatabaseService& store) {
    auto db = store.operationalDatabase();
    if (!db) return {};
    SqliteStatement select = db->prepare(
        QStringLiteral("SELECT * FROM offline_sales_queue WHERE %1 ORDER BY created_at DESC")
            .arg(kWaiting));
    QList<OfflineSyncJob> jobs;
    while (select.step()) jobs.append(OfflineSyncJob::fromRow(select.row()));
    return jobs;
}

std::optional<OfflineSyncJob> fetchJob(LocalDatabaseService& store, const QString& id) {
    auto db = store.operationalDatabase();
    if (!db) return std::nullopt;
    const auto row = db->queryFirst(
        QStringLiteral("SELECT * FROM offline_sales_queue WHERE id = ? LIMIT 1"), {id});
    if (!row) return std::nullopt;
    return OfflineSyncJob::fromRow(*row);
}

void markJobStatus(LocalDatabaseService& store, const QString& id, SyncQueueStatus status,
                   const std::optional<QString>& errorMessage, bool incrementRetry) {
    auto db = store.operationalDatabase();
    if (!db) return;
    SqliteTransaction transaction(*db);
    const auto row = db->queryFirst(
        QStringLiteral("SELECT * FROM offline_sales_queue WHERE id = ? LIMIT 1"), {id});
    if (!row) return;
    OfflineSyncJob updated = OfflineSyncJob::fromRow(*row);
    updated.status = status;
    if (incrementRetry) ++updated.retryCount;
    updated.updatedAt = platform().clock->now();
    // Only a failed job keeps an error text: the given one, else the one it had.
    if (status != SyncQueueStatus::failed) {
        updated.errorMessage.reset();
    } else if (errorMessage) {
        updated.errorMessage = errorMessage;
    }

    QStringList assignments;
    QList<SqlValue> values;
    const DbRow updatedRow = updated.toRow();
    for (const auto& [column, value] : updatedRow.columns()) {
        assignments << quotedIdentifier(column) + QStringLiteral(" = ?");
        values << value;
    }
    values << id;
    db->execute(QStringLiteral("UPDATE offline_sales_queue SET %1 WHERE id = ?")
                    .arg(assignments.join(QStringLiteral(", "))),
                values);
    transaction.commit();
}

}  // namespace dovrel
