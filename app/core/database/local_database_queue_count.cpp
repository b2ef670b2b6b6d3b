// The queue count of LocalDatabaseService.
#include "core/database/local_database_service.h"

#include "core/database/sqlite_database.h"

namespace dovrel {

std::int64_t LocalDatabaseService::countUnsyncedJobs() {
    auto db = operational_;
    if (!db) return 0;
    // An unknown status reads as pending, so everything but "synced" still waits.
    const auto row = db->queryFirst(
        QStringLiteral("SELECT COUNT(*) AS n FROM offline_sales_queue WHERE status <> ?"),
        {QStringLiteral("synced")});
    return row ? row->requiredInt(QStringLiteral("n")) : 0;
}

}  // namespace dovrel
