// The offline sale queue. Synced jobs pile up with every sale, so the waiting ones are found
// through the status index, never by reading the whole queue.
#include "features/sync/data/offline_sales_queue.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "core/database/table_rows.h"
#include "core/platform/platform_services.h"
#include "features/sync/sync_log.h"

#include <QDebug>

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

OutgoingJobs fetchOutgoingJobs(LocalDatabaseService& store) {
    auto db = store.operationalDatabase();
    if (!db) return {};
    // json_valid and the leading brace tell an object without building it.
    SqliteStatement select = db->prepare(
        QStringLiteral("SELECT id, reference_id, document_number, CAST(payload AS BLOB), "
                       "json_valid(payload) AND ltrim(payload, ' ' || char(9, 10, 13)) GLOB '{*' "
                       "FROM offline_sales_queue "
                       "WHERE %1 ORDER BY created_at DESC")
            .arg(kWaiting));
    const auto text = [&](int column) {
        const SqlValue value = select.columnValue(column);
        if (const auto* t = std::get_if<QString>(&value)) return *t;
        throw RowMappingError("a queued job's keys are not texts");
    };
    OutgoingJobs jobs;
    while (select.step()) {
        OutgoingJob job{text(0), text(1), text(2), {}};
        const SqlValue payloadValue = select.columnValue(3);
        const SqlValue readable = select.columnValue(4);
        const auto* payload = std::get_if<QByteArray>(&payloadValue);
        if (!payload || readable != SqlValue(std::int64_t{1})) {
            qCWarning(logSync, "the queued job %s has no readable payload and is not sent",
                      qUtf8Printable(job.id));
            jobs.unreadable << job.id;
            continue;
        }
        job.payload = *payload;
        jobs.readable.append(std::move(job));
    }
    return jobs;
}

void markJobsStatus(LocalDatabaseService& store, const QStringList& ids, SyncQueueStatus status,
                    TimePoint at, const std::optional<QString>& errorMessage,
                    bool incrementRetry) {
    auto db = store.operationalDatabase();
    if (!db || ids.isEmpty()) return;
    SqliteTransaction transaction(*db);
    SqliteStatement update = db->prepare(QStringLiteral(
        "UPDATE offline_sales_queue SET status = ?1, retry_count = retry_count + ?2, "
        "error_message = CASE WHEN ?1 = 'failed' THEN coalesce(?3, error_message) END, "
        "updated_at = ?4 WHERE id = ?5"));
    const QList<SqlValue> values = {syncQueueStatusDbValue(status),
                                    std::int64_t{incrementRetry ? 1 : 0},
                                    sqlOptionalText(errorMessage), toIsoLocal(at)};
    for (const QString& id : ids) {
        update.bindAll(values);
        update.bind(5, id);
        update.run();
        update.reset();
    }
    transaction.commit();
}

void markJobStatus(LocalDatabaseService& store, const QString& id, SyncQueueStatus status,
                   const std::optional<QString>& errorMessage, bool incrementRetry) {
    markJobsStatus(store, {id}, status, platform().clock->now(), errorMessage, incrementRetry);
}

}  // namespace dovrel
