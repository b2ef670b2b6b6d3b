/*
 * Maps rows of the customers table to customers. Both list readers pass each row to readRow, which
 * files it under customers or unreadable ids, so a bad row never ends the read; they differ only
 * in where the rows come from. The single-customer reader has no such fallback and lets the
 * mapping error reach its caller.
 */
#include "features/customers/data/stored_customers.h"

#include "features/customers/customers_log.h"
#include "shared/data/customer_row_mapping.h"
#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/table_rows.h"

#include <QDebug>

#include <variant>

namespace dovrel {

namespace {

void readRow(StoredCustomers& stored, const DbRow& row) {
    try {
        stored.customers.append(customerFromRow(row));
    } catch (const RowMappingError& e) {
        // Taken from the raw row, since mapping failed. An id that is not text still adds an empty
        // entry, so there is one entry per skipped row.
        const auto* id = std::get_if<QString>(&row.value(QStringLiteral("id")));
        stored.unreadableIds.append(id ? *id : QString());
        qCWarning(logCustomers, "a stored customer cannot be read and is skipped: %s", e.what());
    }
}

}  // namespace

StoredCustomers readStoredCustomers(LocalDatabaseService& db) {
    StoredCustomers stored;
    // Row by row, so that one bad row does not cost the others.
    for (const DbRow& row :
         db.loadOperationalRows(QStringLiteral("customers"), QStringLiteral("name"))) {
        readRow(stored, row);
    }
    return stored;
}

StoredCustomers readStoredCustomers(SqliteDatabase& db) {
    StoredCustomers stored;
    SqliteStatement rows = prepareOrderedSelect(db, QStringLiteral("customers"),
                                                QStringLiteral("name"), SortOrder::ascending);
    while (rows.step()) readRow(stored, rows.row());
    return stored;
}

std::optional<Customer> readStoredCustomer(LocalDatabaseService& db, const QString& id) {
    // Holding the shared pointer keeps the database open while the row is read.
    const std::shared_ptr<SqliteDatabase> sql = db.operationalDatabase();
    if (!sql) return std::nullopt;
    const std::optional<DbRow> row =
        sql->queryFirst(QStringLiteral("SELECT * FROM customers WHERE id = ?"), {id});
    if (!row) return std::nullopt;
    return customerFromRow(*row);
}

}  // namespace dovrel
