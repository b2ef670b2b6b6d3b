#include "features/sync/data/unconfirmed_customers.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/sync/data/sync_push_batch.h"
#include "features/sync/domain/offline_sync_job.h"

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

void addText(QSet<QString>& ids, const Json& map, const char* key) {
    if (!map.is_object()) return;
    const auto it = map.find(key);
    if (it != map.end() && it->is_string()) ids.insert(QString::fromStdString(it->get<std::string>()));
}

// Purchases are never sent: the server's balance of their suppliers never holds them.
void addSuppliers(QSet<QString>& ids, SqliteDatabase& sql) {
    for (const DbRow& row : sql.query(QStringLiteral(
             "SELECT DISTINCT supplier_id FROM purchases WHERE is_draft = 0 AND supplier_id "
             "IS NOT NULL"))) {
        if (const auto id = row.optionalText(QStringLiteral("supplier_id"))) ids.insert(*id);
    }
}

}  // namespace

QSet<QString> unconfirmedCustomerIds(LocalDatabaseService& db) {
    QSet<QString> ids;
    for (const OfflineSyncJob& job : fetchUnsyncedJobs(db)) addText(ids, job.payload, "customerId");
    const std::string debtType = SyncPushBatch::debtPaymentEventType.toStdString();
    for (const Json& event : db.loadOfflineEvents()) {
        if (event.value("type", std::string()) != debtType) continue;
        addText(ids, event.value("payload", Json()), "customer_id");
    }
    db.readOperational([&](SqliteDatabase& sql) { addSuppliers(ids, sql); });
    return ids;
}

QSet<QString> unconfirmedCustomerIds(SqliteDatabase& db) {
    QSet<QString> ids;
    for (const OfflineSyncJob& job : fetchUnsyncedJobs(db)) addText(ids, job.payload, "customerId");
    for (const DbRow& row :
         db.query(QStringLiteral("SELECT payload FROM offline_events WHERE type = ?"),
                  {SyncPushBatch::debtPaymentEventType})) {
        // As the store's own read of the events: a payload that is not JSON stops it.
        const Json payload = Json::parse(
            row.requiredText(QStringLiteral("payload")).toStdString(), nullptr, false);
        if (payload.is_discarded()) throw RowMappingError("column payload is not JSON");
        addText(ids, payload, "customer_id");
    }
    addSuppliers(ids, db);
    return ids;
}

}  // namespace dovrel
