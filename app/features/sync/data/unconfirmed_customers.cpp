#include "features/sync/data/unconfirmed_customers.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "features/sync/data/sync_push_batch.h"

namespace dovrel {

namespace {

// Each customer once, found by stepping from one to the next through the index of the waiting
// rows' customers: as many look-ups as customers, however many sales wait for each.
QString distinctCustomers(const QString& table, const QString& waiting) {
    const QString next = QStringLiteral(
                             "SELECT customer_id FROM %1 WHERE %2 AND customer_id %3 "
                             "ORDER BY customer_id LIMIT 1")
                             .arg(table, waiting);
    return QStringLiteral(
               "WITH RECURSIVE c(id) AS (SELECT (%1) UNION ALL SELECT (%2) FROM c "
               "WHERE c.id IS NOT NULL) SELECT id FROM c WHERE id IS NOT NULL")
        .arg(next.arg(QStringLiteral("IS NOT NULL")), next.arg(QStringLiteral("> c.id")));
}

void addIds(QSet<QString>& ids, SqliteDatabase& db, const QString& sql,
            const QList<SqlValue>& args = {}) {
    for (const DbRow& row : db.query(sql, args)) {
        if (const auto id = row.optionalText(QStringLiteral("id"))) ids.insert(*id);
    }
}

}  // namespace

QSet<QString> unconfirmedCustomerIds(LocalDatabaseService& db) {
    QSet<QString> ids;
    db.readOperational([&](SqliteDatabase& sql) { ids = unconfirmedCustomerIds(sql); });
    return ids;
}

QSet<QString> unconfirmedCustomerIds(SqliteDatabase& db) {
    QSet<QString> ids;
    // Written as the partial index of the waiting jobs' customers is, so that SQLite reads it. A
    // job whose copy of its sale is gone (confirmed once, marked again) names nobody.
    addIds(ids, db,
           distinctCustomers(
               QStringLiteral("offline_sales_queue"),
               QStringLiteral("(status < 'synced' OR status > 'synced') AND EXISTS (SELECT 1 "
                              "FROM offline_sale_payloads p WHERE p.job_id = "
                              "offline_sales_queue.id)")));
    addIds(ids, db, distinctCustomers(QStringLiteral("offline_events"), QStringLiteral("type = ?1")),
           {SyncPushBatch::debtPaymentEventType});
    // Purchases are never sent: the server's balance of their suppliers never holds them.
    addIds(ids, db,
           QStringLiteral("SELECT DISTINCT supplier_id AS id FROM purchases WHERE is_draft = 0 "
                          "AND supplier_id IS NOT NULL"));
    return ids;
}

}  // namespace dovrel
