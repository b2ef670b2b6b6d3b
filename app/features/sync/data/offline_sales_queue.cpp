// The offline sale queue. Synced jobs pile up with every sale, so the waiting ones are found
// through the index that holds only them, never by reading the whole queue; their copies of the
// sales are read from their own table by key.
#include "features/sync/data/offline_sales_queue.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "core/platform/platform_services.h"
#include "core/utils/json_object_text.h"
#include "features/sync/data/push_sale_entry.h"
#include "features/sync/data/queued_job_rows.h"
#include "features/sync/sync_log.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace dovrel {

namespace {

// An unknown status reads as pending, so everything but "synced" still waits. The condition is
// written as the partial index of waiting jobs is, so that SQLite reads that index.
const QString kWaiting = QStringLiteral("(q.status < 'synced' OR q.status > 'synced')");

// Ids go into a statement as one JSON list, read back with json_each.
QString jsonIdList(const QStringList& ids) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString& id : ids) list.push_back(id.toStdString());
    return QString::fromStdString(list.dump());
}

}  // namespace

void upsertJob(LocalDatabaseService& store, const OfflineSyncJob& job) {
    if (auto db = store.operationalDatabase()) {
        SqliteTransaction transaction(*db);
        QueuedJobRows::of(job).store(*db, true);
        transaction.commit();
    }
}

QList<OfflineSyncJob> fetchJobs(LocalDatabaseService& store) {
    auto db = store.operationalDatabase();
    if (!db) return {};
    SqliteStatement select =
        db->prepare(queuedJobsSelect() + QStringLiteral(" ORDER BY q.created_at DESC"));
    QList<OfflineSyncJob> jobs;
    while (select.step()) jobs.append(OfflineSyncJob::fromRow(select.row()));
    return jobs;
}

QList<OfflineSyncJob> fetchUnsyncedJobs(LocalDatabaseService& store) {
    auto db = store.operationalDatabase();
    if (!db) return {};
    return fetchUnsyncedJobs(*db);
}

QList<OfflineSyncJob> fetchUnsyncedJobs(SqliteDatabase& db) {
    SqliteStatement select = db.prepare(
        queuedJobsSelect() +
        QStringLiteral(" WHERE %1 ORDER BY q.created_at DESC").arg(kWaiting));
    QList<OfflineSyncJob> jobs;
    while (select.step()) jobs.append(OfflineSyncJob::fromRow(select.row()));
    return jobs;
}

std::optional<OfflineSyncJob> fetchJob(LocalDatabaseService& store, const QString& id) {
    auto db = store.operationalDatabase();
    if (!db) return std::nullopt;
    const auto row = db->queryFirst(queuedJobsSelect() + QStringLiteral(" WHERE q.id = ? LIMIT 1"),
                                    {id});
    if (!row) return std::nullopt;
    return OfflineSyncJob::fromRow(*row);
}

OutgoingJobs fetchOutgoingJobs(LocalDatabaseService& store, QByteArrayView opening) {
    auto db = store.operationalDatabase();
    if (!db) return {};
    // Each stored sale is checked to be one JSON object as it is read, and written into the
    // request from the statement's own bytes: one broken copy must not break the whole request,
    // and a long backlog is neither copied per sale nor parsed. A waiting job without its
    // payload row is sent as the empty object it reads as.
    SqliteStatement select = db->prepare(
        QStringLiteral("SELECT q.id, q.reference_id, q.document_number, "
                       "CAST(coalesce(p.payload, '{}') AS TEXT) "
                       "FROM offline_sales_queue q "
                       "LEFT JOIN offline_sale_payloads p ON p.job_id = q.id "
                       "WHERE %1 ORDER BY q.created_at DESC")
            .arg(kWaiting));
    const auto text = [&](int column) {
        if (const std::optional<QByteArrayView> t = select.columnUtf8(column)) return *t;
        throw RowMappingError("a queued job's keys are not texts");
    };
    OutgoingJobs jobs;
    jobs.sales = opening.toByteArray();
    while (select.step()) {
        const QByteArrayView id = text(0);
        const QByteArrayView referenceId = text(1);
        const QByteArrayView documentNumber = text(2);
        const std::optional<QByteArrayView> payload = select.columnUtf8(3);
        if (!payload || !isJsonObjectText(std::string_view(
                            payload->data(), static_cast<std::size_t>(payload->size())))) {
            jobs.unreadable << QString::fromUtf8(id);
            qCWarning(logSync, "the queued job %s has no readable payload and is not sent",
                      qUtf8Printable(jobs.unreadable.constLast()));
            continue;
        }
        if (!jobs.ids.isEmpty()) jobs.sales += ',';
        appendPushSaleEntry(jobs.sales, id, referenceId, documentNumber, *payload);
        jobs.ids << QString::fromUtf8(id);
    }
    return jobs;
}

void markJobsStatus(LocalDatabaseService& store, const QStringList& ids, SyncQueueStatus status,
                    TimePoint at, const std::optional<QString>& errorMessage,
                    bool incrementRetry) {
    auto db = store.operationalDatabase();
    if (!db || ids.isEmpty()) return;
    // One statement, so every job or none: the ids go in as one list, each found by key.
    db->execute(QStringLiteral(
                    "UPDATE offline_sales_queue SET status = ?1, retry_count = retry_count + ?2, "
                    "error_message = CASE WHEN ?1 = 'failed' THEN coalesce(?3, error_message) END, "
                    "updated_at = ?4 WHERE id IN (SELECT value FROM json_each(?5))"),
                {syncQueueStatusDbValue(status), std::int64_t{incrementRetry ? 1 : 0},
                 sqlOptionalText(errorMessage), toIsoLocal(at), jsonIdList(ids)});
}

void markWaitingJobsSyncing(LocalDatabaseService& store, TimePoint at, const QStringList& except) {
    auto db = store.operationalDatabase();
    if (!db) return;
    db->execute(QStringLiteral(
                    "UPDATE offline_sales_queue SET status = ?1, error_message = NULL, "
                    "updated_at = ?2 WHERE (status < 'synced' OR status > 'synced') "
                    "AND id NOT IN (SELECT value FROM json_each(?3))"),
                {syncQueueStatusDbValue(SyncQueueStatus::syncing), toIsoLocal(at),
                 jsonIdList(except)});
}

void markJobStatus(LocalDatabaseService& store, const QString& id, SyncQueueStatus status,
                   const std::optional<QString>& errorMessage, bool incrementRetry) {
    markJobsStatus(store, {id}, status, platform().clock->now(), errorMessage, incrementRetry);
}

}  // namespace dovrel
