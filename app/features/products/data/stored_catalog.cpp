#include "features/products/data/stored_catalog.h"

#include "core/database/local_database_service.h"
#include "features/products/products_log.h"
#include "shared/data/product_category_row_mapping.h"
#include "shared/data/product_row_mapping.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_statement.h"
#include "core/database/sqlite_transaction.h"
#include "core/database/table_rows.h"
#include "core/utils/huge_pages.h"
#include "features/products/data/operational_read.h"
#include "features/products/domain/all_category.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dovrel {

namespace {

const QString categoriesTable = QStringLiteral("categories");
const QString productsTable = QStringLiteral("products");

// The columns a product is read from, in this order.
const QStringList productColumns = {
    QStringLiteral("id"),           QStringLiteral("sku"),          QStringLiteral("barcode"),
    QStringLiteral("name_ar"),      QStringLiteral("name_en"),      QStringLiteral("category_id"),
    QStringLiteral("unit_name_ar"), QStringLiteral("unit_name_en"), QStringLiteral("price"),
    QStringLiteral("cost"),         QStringLiteral("stock"),        QStringLiteral("min_stock"),
    QStringLiteral("image_path"),   QStringLiteral("notes"),        QStringLiteral("is_active"),
    QStringLiteral("is_new")};
enum ProductColumn {
    idColumn, skuColumn, barcodeColumn, nameArColumn, nameEnColumn, categoryColumn,
    unitArColumn, unitEnColumn, priceColumn, costColumn, stockColumn, minStockColumn,
    imageColumn, notesColumn, activeColumn, newColumn
};

RowMappingError notA(ProductColumn column, const char* expected) {
    return RowMappingError("column " + productColumns[column].toStdString() + " is not " +
                           expected);
}

// The same text in many products (a unit, a category, a note) is held once: a big catalog
// repeats a handful of them thousands of times. Looked up by the stored bytes, so that a text
// already held costs no new string.
class SharedTexts {
public:
    QString shared(QByteArrayView utf8) {
        const std::string_view key(utf8.data(), static_cast<std::size_t>(utf8.size()));
        const auto found = texts_.find(key);
        if (found != texts_.cend()) return found->second;
        QString text = QString::fromUtf8(utf8);
        if (texts_.size() < kMostKept) texts_.emplace(std::string(key), text);
        return text;
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    static constexpr std::size_t kMostKept = 4096;
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> texts_;
};

// Reads a product from the current row of the statement as productFromRow reads a stored row.
class ProductReader {
public:
    explicit ProductReader(const SqliteStatement& rows) : rows_(rows) {}

    // Into a product that holds nothing yet.
    void read(Product& p) {
        p.id = text(idColumn);
        p.sku = text(skuColumn);
        p.barcode = text(barcodeColumn);
        p.nameAr = text(nameArColumn);
        p.nameEn = text(nameEnColumn);
        p.categoryId = sharedText(categoryColumn);
        p.unitNameAr = sharedText(unitArColumn);
        p.unitNameEn = sharedText(unitEnColumn);
        p.price = number(priceColumn);
        p.cost = number(costColumn);
        if (!std::isfinite(p.price) || !std::isfinite(p.cost)) {
            throw RowMappingError("price or cost is not a finite number");
        }
        p.stock = integer(stockColumn);
        p.minStock = optionalInteger(minStockColumn).value_or(5);
        p.imagePath = optionalText(imageColumn);
        if (const std::optional<QByteArrayView> notes = rows_.columnUtf8(notesColumn)) {
            p.notes = texts_.shared(*notes);
        } else {
            p.notes = optionalText(notesColumn);  // NULL, or refused
        }
        const std::optional<std::int64_t> active = optionalInteger(activeColumn);
        p.isActive = active ? *active == 1 : true;
        p.isNew = integer(newColumn) == 1;
    }

private:
    QString text(ProductColumn c) const {
        SqlValue v = rows_.columnValue(c);
        if (auto* t = std::get_if<QString>(&v)) return std::move(*t);
        throw notA(c, "text");
    }
    QString sharedText(ProductColumn c) {
        if (const std::optional<QByteArrayView> utf8 = rows_.columnUtf8(c)) {
            return texts_.shared(*utf8);
        }
        throw notA(c, "text");
    }
    std::optional<QString> optionalText(ProductColumn c) const {
        SqlValue v = rows_.columnValue(c);
        if (isNull(v)) return std::nullopt;
        if (auto* t = std::get_if<QString>(&v)) return std::move(*t);
        throw notA(c, "text or NULL");
    }
    std::int64_t integer(ProductColumn c) const {
        const SqlValue v = rows_.columnValue(c);
        if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
        throw notA(c, "an integer");
    }
    std::optional<std::int64_t> optionalInteger(ProductColumn c) const {
        const SqlValue v = rows_.columnValue(c);
        if (isNull(v)) return std::nullopt;
        if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
        throw notA(c, "an integer or NULL");
    }
    double number(ProductColumn c) const {
        const SqlValue v = rows_.columnValue(c);
        if (const auto* d = std::get_if<double>(&v)) return *d;
        if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
        throw notA(c, "a number");
    }

    const SqliteStatement& rows_;
    SharedTexts texts_;
};

// Whether a comes before b in SQLite's BINARY order of their UTF-8 text: the order of their
// code points, which UTF-16 follows but for the surrogates, which come after U+E000..U+FFFF.
bool binaryLess(const QString& a, const QString& b) {
    const auto [inA, inB] = std::mismatch(a.cbegin(), a.cend(), b.cbegin(), b.cend());
    if (inB == b.cend()) return false;
    if (inA == a.cend()) return true;
    const auto key = [](char16_t u) -> unsigned {
        if (u >= 0xE000) return u - 0x800u;
        return u >= 0xD800 ? u + 0x2000u : u;
    };
    return key(inA->unicode()) < key(inB->unicode());
}

// Puts the products in BINARY order of name_ar, those of the same name in the order read, as
// ORDER BY name_ar would give them: SQLite sorting whole rows of a big table costs several times
// reading them, and sorting here moves each product once.
void sortByArabicName(QList<Product>& products) {
    const QList<Product>& list = products;
    const auto less = [&](qsizetype a, qsizetype b) {
        return binaryLess(list[a].nameAr, list[b].nameAr);
    };
    std::vector<qsizetype> order(static_cast<std::size_t>(products.size()));
    std::iota(order.begin(), order.end(), qsizetype{0});
    if (std::is_sorted(order.begin(), order.end(), less)) return;
    std::stable_sort(order.begin(), order.end(), less);
    // Each cycle of the permutation is followed once.
    Product* at = products.data();
    for (std::size_t start = 0; start < order.size(); ++start) {
        if (order[start] < 0 || order[start] == static_cast<qsizetype>(start)) continue;
        Product held = std::move(at[start]);
        std::size_t to = start;
        while (static_cast<std::size_t>(order[to]) != start) {
            const auto from = static_cast<std::size_t>(order[to]);
            at[to] = std::move(at[from]);
            order[to] = -1;
            to = from;
        }
        at[to] = std::move(held);
        order[to] = -1;
    }
}

// The products by name_ar, read straight from the statement into a list of the table's size:
// the table is never held a second time as generic rows. A column the table lacks reads as
// NULL, as it does for a stored row. Each row on its own, so that one bad row does not cost the
// others. With `first`, only that many, ordered by the store.
QList<Product> readProducts(SqliteDatabase& db, UnreadRows& unread, bool& hasRows,
                            std::optional<int> first = std::nullopt) {
    QList<Product> products;
    try {
        QSet<QString> present;
        for (const DbRow& column : db.query(QStringLiteral("PRAGMA table_info(%1)")
                                                .arg(quotedIdentifier(productsTable)))) {
            present.insert(column.requiredText(QStringLiteral("name")));
        }
        if (present.isEmpty()) throw std::runtime_error("no such table: products");
        QStringList selected;
        for (const QString& column : productColumns) {
            selected << (present.contains(column) ? quotedIdentifier(column)
                                                  : QStringLiteral("NULL"));
        }
        if (first) {
            products.reserve(*first);
        } else if (const std::optional<DbRow> count = db.queryFirst(
                       QStringLiteral("SELECT count(*) AS n FROM %1")
                           .arg(quotedIdentifier(productsTable)))) {
            products.reserve(count->requiredInt(QStringLiteral("n")));
            adviseHugePages(products.data(),
                            static_cast<std::size_t>(products.capacity()) * sizeof(Product));
        }
        const bool hasId = present.contains(productColumns[idColumn]);
        // A few rows are picked and ordered by SQLite; the whole table is sorted here.
        const QString order = first ? QStringLiteral("ORDER BY %1, rowid LIMIT %2")
                                          .arg(quotedIdentifier(productColumns[nameArColumn]))
                                          .arg(*first)
                                    : QStringLiteral("ORDER BY rowid");
        SqliteStatement rows =
            db.prepare(QStringLiteral("SELECT %1 FROM %2 %3")
                           .arg(selected.join(QStringLiteral(", ")), quotedIdentifier(productsTable),
                                order));
        ProductReader reader(rows);
        while (rows.step()) {
            // Read where it is kept: a large list is filled once, never moved into.
            Product& product = products.emplaceBack();
            try {
                reader.read(product);
            } catch (const RowMappingError& e) {
                products.removeLast();
                unread.ids.append(hasId ? rows.columnValue(idColumn) : SqlValue{});
                qCWarning(logProducts, "a stored row of %s cannot be read and is skipped: %s",
                         qUtf8Printable(productsTable), e.what());
            }
        }
        sortByArabicName(products);
    } catch (const std::runtime_error& e) {
        unread = UnreadRows{true, {}};
        hasRows = true;
        qCWarning(logProducts, "the stored %s cannot be read; they are kept as they are: %s",
                 qUtf8Printable(productsTable), e.what());
        return {};
    }
    hasRows = !unread.ids.isEmpty();
    return products;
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
    return readOperational<StoredCatalog>(db,
        [](SqliteDatabase& sql) { return readStoredCatalog(sql); });
}

StoredCatalog readStoredCatalog(SqliteDatabase& db, std::optional<int> firstProducts) {
    StoredCatalog stored;
    bool anyCategoryRow = false;
    const QList<ProductCategory> categories = readTable<ProductCategory>(
        db, categoriesTable, productCategoryFromRow, stored.unreadCategories, anyCategoryRow);
    stored.categories = withAllCategory(categories).mid(1);
    stored.hasCategories = anyCategoryRow || !stored.categories.isEmpty();

    bool anyProductRow = false;
    stored.products = readProducts(db, stored.unreadProducts, anyProductRow, firstProducts);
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
