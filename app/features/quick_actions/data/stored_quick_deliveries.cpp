/*
 * Keeps deliveries in one table, where seq gives the order and data holds the whole entry as JSON.
 * Reading rebuilds entries from data alone, so the other columns written beside it serve the SQL
 * and must be filled from the same entry.
 */
#include "features/quick_actions/data/stored_quick_deliveries.h"

#include "core/database/sqlite_database.h"
#include "features/quick_actions/data/quick_delivery_json.h"

namespace dovrel {

void insertQuickDelivery(SqliteDatabase& db, const QuickDeliveryEntry& entry) {
    // max() without grouping yields one row even from an empty table, so the first delivery gets
    // seq 1; after 1, 2 and 5 comes 6.
    db.execute(QStringLiteral("INSERT INTO quick_deliveries (id, seq, created_at, branch_id, "
                              "amount, data) SELECT ?1, coalesce(max(seq), 0) + 1, ?2, ?3, ?4, ?5 "
                              "FROM quick_deliveries"),
               {entry.id, toIsoLocal(entry.createdAt), entry.branchId, entry.amount,
                QString::fromStdString(quickDeliveryToJson(entry).dump())});
}

bool isQuickDeliveryIdTaken(SqliteDatabase& db, const QString& id) {
    return db.queryFirst(QStringLiteral("SELECT 1 AS one FROM quick_deliveries WHERE id = ?"), {id})
        .has_value();
}

QList<QuickDeliveryEntry> readQuickDeliveries(SqliteDatabase& db, int limit, TimePoint readAt) {
    QList<QuickDeliveryEntry> entries;
    for (const DbRow& row : db.query(
             QStringLiteral("SELECT data FROM quick_deliveries ORDER BY seq DESC LIMIT ?"), {limit})) {
        // The false turns parse exceptions off, so one broken text does not stop the list.
        const auto json = nlohmann::ordered_json::parse(
            row.requiredText(QStringLiteral("data")).toStdString(), nullptr, false);
        entries.append(quickDeliveryFromJson(json, readAt));
    }
    return entries;
}

}  // namespace dovrel
