#include "features/products/data/stored_catalog.h"

#include "core/database/local_database_service.h"
#include "features/products/products_log.h"
#include "shared/data/product_category_row_mapping.h"
#include "shared/data/product_row_mapping.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_statement.h"
#include "core/database/sqlite_transaction.h"
#include "core/database/table_rows.h"
#include "features/products/domain/all_category.h"

#include <QDebug>

#include <cmath>
#include <stdexcept>

namespace dovrel {

namespace {

const QString categoriesTable = QStringLiteral("categories");
const QString productsTable = QStringLiteral("products");

Product readProduct(const DbRow& row) {
    Product p = productFromRow(row);
    if (!std::isfinite(p.price) || !std::isfinite(p.cost)) {
        throw RowMappingError("price or cost is not a finite number");
    }
    return p;
}

// Each row on its own, so that one bad row does not cost the others. Rows are mapped as they
// are read: the table is never held a second time as generic rows.
template <typename Record, typename FromRow>
QList<Record> readTable(SqliteDatabase& db, const QString& table, FromRow fromRow,
                        UnreadRows& unread, bool& hasRows) {
    QList<Record> records;
    try {
        const std::optional<DbRow> count = db.queryFirst(
            QStringLiteral("SELECT count(*) AS n FROM %1").arg(quotedIdentifier(table)));
        if (count) records.reserve(count->requiredInt(QStringLiteral("n")));
        SqliteStatement rows =
            prepareOrderedSelect(db, table, QStringLiteral("name_ar"), SortOrder::ascending);
        while (rows.step()) {
            const DbRow row = rows.row();
            try {
                records.append(fromRow(row));
            } catch (const RowMappingError& e) {
                unread.ids.append(row.value(QStringLiteral("id")));
                qCWarning(logProducts, "a stored row of %s cannot be read and is skipped: %s",
                         qUtf8Printable(table), e.what());
            }
        }
    } catch (const std::runtime_error& e) {
        records = QList<Record>();
        unread = UnreadRows{true, {}};
        hasRows = true;
        qCWarning(logProducts, "the stored %s cannot be read; they are kept as they are: %s",
                 qUtf8Printable(table), e.what());
        return records;
    }
    hasRows = !unread.ids.isEmpty();
    return records;
}

template <typename Record, typename ToRow>
void writeTable(SqliteDatabase& db, const QString& table, const QList<Record>& records,
                ToRow toRow, const UnreadRows& unread) {
    if (unread.wholeTable) throw std::logic_error("a table that was not read is never written");
    QList<DbRow> rows;
    rows.reserve(records.size());
    for (const Record& r : records) rows.append(toRow(r));

    SqliteTransaction transaction(db);
    if (unread.ids.isEmpty()) {
        db.exec(QStringLiteral("DELETE FROM ") + quotedIdentifier(table));
    } else {
        // A row without an id can only be an unread one: it stays too.
        QList<SqlValue> kept;
        QStringList marks;
        for (const SqlValue& id : unread.ids) {
            if (isNull(id)) continue;
            kept.append(id);
            marks << QStringLiteral("?");
        }
        QString sql =
            QStringLiteral("DELETE FROM %1 WHERE id IS NOT NULL").arg(quotedIdentifier(table));
        if (!kept.isEmpty()) {
            sql += QStringLiteral(" AND id NOT IN (%1)").arg(marks.join(QStringLiteral(", ")));
        }
        db.execute(sql, kept);
    }
    upsertRows(db, table, rows);
    transaction.commit();
}

}  // namespace

StoredCatalog readStoredCatalog(LocalDatabaseService& db) {
    const std::shared_ptr<SqliteDatabase> sql = db.operationalDatabase();
    return sql ? readStoredCatalog(*sql) : StoredCatalog{};
}

StoredCatalog readStoredCatalog(SqliteDatabase& db) {
    StoredCatalog stored;
    bool anyCategoryRow = false;
    const QList<ProductCategory> categories = readTable<ProductCategory>(
        db, categoriesTable, productCategoryFromRow, stored.unreadCategories, anyCategoryRow);
    stored.categories = withAllCategory(categories).mid(1);
    stored.hasCategories = anyCategoryRow || !stored.categories.isEmpty();

    bool anyProductRow = false;
    stored.products = readTable<Product>(db, productsTable, readProduct, stored.unreadProducts,
                                         anyProductRow);
    stored.hasProducts = anyProductRow || !stored.products.isEmpty();
    return stored;
}

void writeCategoriesTable(SqliteDatabase& db, const QList<ProductCategory>& categories,
                          const UnreadRows& unread) {
    QList<ProductCategory> real;
    real.reserve(categories.size());
    for (const ProductCategory& c : categories) {
        if (c.id != allCategoryId) real.append(c);
    }
    writeTable(db, categoriesTable, real, productCategoryToRow, unread);
}

void writeProductsTable(SqliteDatabase& db, const QList<Product>& products,
                        const UnreadRows& unread) {
    writeTable(db, productsTable, products, productToRow, unread);
}

void writeCatalogRows(SqliteDatabase& db, const CatalogRowChanges& changes,
                      const UnreadRows& unreadCategories, const UnreadRows& unreadProducts) {
    // Rows that could not be read are never written over nor deleted.
    const auto deleteIds = [&](const QString& table, const QStringList& ids,
                               const UnreadRows& unread) {
        QList<SqlValue> values;
        for (const QString& id : ids) {
            if (!unread.ids.contains(SqlValue(id))) values << id;
        }
        deleteRowsWhereIn(db, table, QStringLiteral("id"), values);
    };
    if (!unreadCategories.wholeTable) {
        QList<DbRow> rows;
        for (const ProductCategory& c : changes.categories) {
            if (c.id != allCategoryId && !unreadCategories.ids.contains(SqlValue(c.id))) {
                rows << productCategoryToRow(c);
            }
        }
        upsertRows(db, categoriesTable, rows);
        deleteIds(categoriesTable, changes.deletedCategories, unreadCategories);
    }
    if (!unreadProducts.wholeTable) {
        QList<DbRow> rows;
        for (const Product& p : changes.products) {
            if (!unreadProducts.ids.contains(SqlValue(p.id))) rows << productToRow(p);
        }
        upsertRows(db, productsTable, rows);
        deleteIds(productsTable, changes.deletedProducts, unreadProducts);
    }
}

}  // namespace dovrel
