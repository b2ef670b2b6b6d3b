#pragma once

#include "shared/models/customer.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

// The rows of the open store's customers table that could be read, by name, and the ids of
// those that could not (skipped and logged; an id that is not text reads as empty).
struct StoredCustomers {
    QList<Customer> customers;
    QStringList unreadableIds;
};

// Nothing without an open store. Throws what the database throws when the table cannot be read.
StoredCustomers readStoredCustomers(LocalDatabaseService& db);
// The same through a connection of its own.
StoredCustomers readStoredCustomers(SqliteDatabase& db);
// One customer's row as the store holds it now, inside a transaction that is open; none without
// an open store or such a row. Throws what the database throws, and RowMappingError for a row
// that cannot be read.
std::optional<Customer> readStoredCustomer(LocalDatabaseService& db, const QString& id);

}  // namespace dovrel
