#pragma once

#include "core/database/sql_value.h"
#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

// What of one catalog table could not be read. Writes leave those rows as they are.
struct UnreadRows {
    bool wholeTable = false;  // the table itself could not be read: it is never written
    QList<SqlValue> ids{};    // ids of the rows that were skipped

    bool any() const { return wholeTable || !ids.isEmpty(); }
};

// The catalog tables of the open store as far as they could be read, each by name_ar.
struct StoredCatalog {
    QList<ProductCategory> categories{};  // a stored "all" row is left out
    QList<Product> products{};
    // Whether the table holds anything of its kind, read or not ("all" does not count).
    bool hasCategories = false;
    bool hasProducts = false;
    UnreadRows unreadCategories{};
    UnreadRows unreadProducts{};
};

// Nothing without an open store. Rows that break their mapping, and products whose price or
// cost is not a finite number, are skipped and logged; a table that cannot be read is logged
// and marked whole. Read through a connection of its own where the store gives one.
StoredCatalog readStoredCatalog(LocalDatabaseService& db);
// The same through a connection of its own, on the thread that opened it; with
// `firstProducts`, the categories and only that many products in catalog order.
StoredCatalog readStoredCatalog(SqliteDatabase& db,
                                std::optional<int> firstProducts = std::nullopt);

// Rewrites a table: every row except the unread ones is deleted, then the rows are inserted in
// order (a later row replacing an earlier one with the same id). Joins an open transaction.
void writeCategoriesTable(SqliteDatabase& db, const QList<ProductCategory>& categories,
                          const UnreadRows& unread);
void writeProductsTable(SqliteDatabase& db, const QList<Product>& products,
                        const UnreadRows& unread);

// The rows one catalog change writes: upserts and deletes by id; the rest stays
// as stored.
struct CatalogRowChanges {
    QList<Product> products{};
    QStringList deletedProducts{};
    QList<ProductCategory> categories{};  // "all" is never stored
    QStringList deletedCategories{};
};
// Writes the changes to each table that could be read. Joins an open
// transaction.
void writeCatalogRows(SqliteDatabase& db, const CatalogRowChanges& changes,
                      const UnreadRows& unreadCategories, const UnreadRows& unreadProducts);

}  // namespace dovrel
