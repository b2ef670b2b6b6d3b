#pragma once

#include "core/database/db_row.h"
#include "features/sync/domain/offline_sync_job.h"

#include <QString>

namespace dovrel {

class SqliteDatabase;

// A queued job is kept as two rows: its keys and status in offline_sales_queue, which a push
// marks, and its copy of the sale in offline_sale_payloads, which is never written again and
// goes once the server confirms the job.
struct QueuedJobRows {
    DbRow job;         // every column of OfflineSyncJob::toRow but the payload
    SqlValue payload;  // the payload's JSON text

    static QueuedJobRows of(const OfflineSyncJob& job);
    // Inserts both rows; `replace` replaces rows stored under the job's id, else a taken id
    // fails with DatabaseError.
    void store(SqliteDatabase& db, bool replace) const;
};

// "SELECT <the ten columns of OfflineSyncJob::toRow> FROM offline_sales_queue q LEFT JOIN
// offline_sale_payloads p", to be followed by a WHERE or ORDER BY over q; a job whose payload
// is no longer stored (a confirmed one) reads with "{}".
QString queuedJobsSelect();

}  // namespace dovrel
