/*
 * Splits a job's row into a queue row and a payload, writes the two to their tables, and gives the
 * select that joins them back into one row. The job's id links the halves: it is the queue row's
 * id and the payload row's job_id.
 */
#include "features/sync/data/queued_job_rows.h"

#include "core/database/new_row_insert.h"
#include "core/database/sqlite_database.h"
#include "core/database/table_rows.h"

namespace dovrel {

QueuedJobRows QueuedJobRows::of(const OfflineSyncJob& job) {
    const QString payloadColumn = QStringLiteral("payload");
    const DbRow whole = job.toRow();
    QueuedJobRows rows;
    for (const auto& [column, value] : whole.columns()) {
        // The split goes by column name, so a column added to toRow lands in the queue row without
        // a change here.
        if (column == payloadColumn) {
            rows.payload = value;
        } else {
            rows.job.append(column, value);
        }
    }
    return rows;
}

// Two separate statements, with no transaction opened here; upsertJob wraps the call in one so
// that both rows are kept or neither.
void QueuedJobRows::store(SqliteDatabase& db, bool replace) const {
    const QString queue = QStringLiteral("offline_sales_queue");
    const DbRow payloadRow{{QStringLiteral("job_id"), job.value(QStringLiteral("id"))},
                           {QStringLiteral("payload"), payload}};
    const QString payloads = QStringLiteral("offline_sale_payloads");
    if (replace) {
        upsertRow(db, queue, job);
        upsertRow(db, payloads, payloadRow);
    } else {
        insertNewRow(db, queue, job);
        insertNewRow(db, payloads, payloadRow);
    }
}

QString queuedJobsSelect() {
    return QStringLiteral(
        "SELECT q.id, q.operation_type, q.reference_id, q.document_number, "
        "coalesce(p.payload, '{}') AS payload, q.status, q.retry_count, q.error_message, "
        "q.created_at, q.updated_at FROM offline_sales_queue q "
        "LEFT JOIN offline_sale_payloads p ON p.job_id = q.id");
}

}  // namespace dovrel
