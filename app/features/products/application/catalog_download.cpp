/*
 * Brings the server's categories and products into the local store in stages that share one
 * CatalogDownload. Planning compares the server's lists with the stored ones, keeps the records
 * made here and builds the index; refreshing repeats the part that depends on records made here
 * since then; writing stores the rows and drops the marks of records the server now names.
 * Refreshing and writing both need a plan made first, as they work from its lists and ids. The
 * `between` callback is run between pieces so that other work can get its turn, and it may be
 * empty.
 */
#include "features/products/application/catalog_download.h"

#include "core/database/records_made_here.h"
#include "core/database/sqlite_database.h"
#include "core/database/table_rows.h"
#include "core/utils/record_changes.h"
#include "features/products/domain/all_category.h"
#include "features/products/domain/made_here_merge.h"
#include "features/products/products_log.h"
#include "shared/data/product_category_row_mapping.h"
#include "shared/data/product_row_mapping.h"

#include <QDebug>
#include <QSet>

#include <cmath>
#include <stdexcept>

namespace dovrel {

namespace {

// Rows per piece of the writing: well under a millisecond, the longest a sale waits for it.
constexpr qsizetype kPiece = 20;

// Ids stored as anything but text are left out, since record ids are compared as strings.
QSet<QString> textIds(const UnreadRows& unread) {
    QSet<QString> ids;
    for (const SqlValue& id : unread.ids) {
        if (const auto* text = std::get_if<QString>(&id)) ids.insert(*text);
    }
    return ids;
}

// The "all" entry belongs to the published list, where withAllCategory adds it again; comparisons
// and written rows go without it.
QList<ProductCategory> withoutAll(const QList<ProductCategory>& categories) {
    QList<ProductCategory> real;
    real.reserve(categories.size());
    for (const ProductCategory& c : categories) {
        if (c.id != allCategoryId) real.append(c);
    }
    return real;
}

// With 45 records the pieces are 20, 20 and 5, and `between` runs twice, before the second and the
// third.
template <typename Record, typename ToRow>
void upsertInPieces(SqliteDatabase& db, const QString& table, const QList<Record>& records,
                    ToRow toRow, const std::function<void()>& between) {
    for (qsizetype at = 0; at < records.size(); at += kPiece) {
        if (between && at > 0) between();
        upsertRows(db, table, rowsOf(records.mid(at, kPiece), toRow));
    }
}

// Unlike the upserts, `between` also runs before the first piece, because rows have usually just
// been written: 45 ids make three pieces and three calls.
void deleteInPieces(SqliteDatabase& db, const QString& table, const QStringList& ids,
                    const std::function<void()>& between) {
    for (qsizetype at = 0; at < ids.size(); at += kPiece) {
        if (between) between();
        QList<SqlValue> values;
        for (const QString& id : ids.mid(at, kPiece)) values << id;
        deleteRowsWhereIn(db, table, QStringLiteral("id"), values);
    }
}

// The rows of the records made here as the whole table is read: in name order, those that
// cannot be read left out.
template <typename Record, typename FromRow>
QList<Record> readMadeHere(SqliteDatabase& db, const QString& table, const QSet<QString>& ids,
                           FromRow fromRow) {
    QList<Record> records;
    for (const DbRow& row : loadRowsWhereIn(db, table, QStringLiteral("id"), ids,
                                            QStringLiteral("name_ar"))) {
        try {
            records.append(fromRow(row));
        } catch (const RowMappingError& e) {
            qCWarning(logProducts, "a stored row of %s cannot be read and is skipped: %s",
                      qUtf8Printable(table), e.what());
        }
    }
    return records;
}

// Throws the same error as an unreadable row, so readMadeHere logs and skips such a product
// instead of giving up on the list.
Product finiteProductFromRow(const DbRow& row) {
    Product p = productFromRow(row);
    if (!std::isfinite(p.price) || !std::isfinite(p.cost)) {
        throw RowMappingError("price or cost is not a finite number");
    }
    return p;
}

// Built a slice at a time, `between` run after each.
std::shared_ptr<CatalogIndex> indexInPieces(const QList<Product>& products,
                                            const std::function<void()>& between) {
    // 4,000,000 ns is 4 ms of building per slice.
    constexpr qint64 kSliceNs = 4'000'000;
    const std::shared_ptr<CatalogIndex> index = CatalogIndex::following(products);
    while (!index->buildSome(kSliceNs)) {
        if (between) between();
    }
    index->keepOwnCopy();
    return index;
}

}  // namespace

CatalogDownload planCatalogDownload(SqliteDatabase& db,
                                    const std::optional<QList<ProductCategory>>& categories,
                                    const std::optional<QList<Product>>& products) {
    CatalogDownload plan;
    // With neither list given, the empty plan is returned without reading the store.
    if (!categories && !products) return plan;
    // Checked before the store is read: one NaN or infinite figure rejects the whole download, not
    // just its product.
    if (products) {
        for (const Product& p : *products) {
            if (!std::isfinite(p.price) || !std::isfinite(p.cost)) {
                throw std::invalid_argument("a product's price and cost must be finite numbers");
            }
        }
    }
    plan.stored = readStoredCatalog(db);
    // A reference into the plan: the lists below replace what was read, so it ends as the catalog
    // the store should hold after the write.
    StoredCatalog& stored = plan.stored;
    // Without them the server's lists would drop what was made here.
    const QSet<QString> categoriesMadeHere = madeHereIds(db, MadeHereKind::category);
    const QSet<QString> productsMadeHere = madeHereIds(db, MadeHereKind::product);

    if (categories) {
        plan.categoriesGiven = true;
        QList<ProductCategory> next = withoutAll(
            keepMadeHere(*categories, stored.categories, categoriesMadeHere, plan.namedCategories));
        const QSet<QString> unread = textIds(stored.unreadCategories);
        RecordChanges<ProductCategory> changes = recordChanges(stored.categories, next, unread);
        // A table that could not be read at all still gets its list published in memory, even with
        // no change found. Otherwise plan.categories stays unset, which also makes
        // refreshCatalogDownload pass the categories over.
        if (!changes.isEmpty() || stored.unreadCategories.wholeTable) {
            plan.rows.categories = std::move(changes.written);
            plan.rows.deletedCategories = std::move(changes.deleted);
            plan.categories = withAllCategory(next);
        }
        stored.hasCategories = stored.hasCategories || !next.isEmpty();
        stored.categories = std::move(next);
    }
    if (products) {
        plan.productsGiven = true;
        QList<Product> next =
            keepMadeHere(*products, stored.products, productsMadeHere, plan.namedProducts);
        stored.hasProducts = stored.hasProducts || !next.isEmpty();
        const QSet<QString> unread = textIds(stored.unreadProducts);
        RecordChanges<Product> changes = recordChanges(stored.products, next, unread);
        // A list equal to the stored one leaves the list as read: the same records, each once.
        if (!changes.isEmpty() || stored.unreadProducts.wholeTable) {
            plan.rows.products = std::move(changes.written);
            plan.rows.deletedProducts = std::move(changes.deleted);
            plan.serverProductIds.reserve(products->size());
            for (const Product& p : *products) plan.serverProductIds.insert(p.id);
            // The records made here that the server lacks are none of its ids, each once.
            const qsizetype lacked = next.size() - products->size();
            // A list that names a product twice is published as it is stored: the later record
            // only, so that the counter sells at the price the store holds.
            if (plan.serverProductIds.size() != products->size()) next = lastOfEachId(next);
            // Here rather than on the window's thread, which only adopts it.
            plan.index = std::make_shared<CatalogIndex>(next);
            plan.products = next;
            // Taken by position, so the records made here must stand last in the list;
            // refreshCatalogDownload later cuts the same number off the end.
            plan.productsLackedByServer = next.mid(next.size() - lacked);
            stored.products = std::move(next);
        }
    }
    return plan;
}

// Replaces the changed rows by the whole lists, for the kinds that have a list to publish.
// Compared with an empty list, every category counts as written. The deletions stay as planned.
void CatalogDownload::writeWhole() {
    if (categories) rows.categories = recordChanges({}, stored.categories).written;
    // Shared, not copied.
    if (products) rows.products = stored.products;
}

// Brings an earlier plan up to date without reading the whole catalog again: only the records made
// here and the stored ids are read. A kind is passed over when its list is not given, the plan
// found nothing to publish, or its table could not be read.
void refreshCatalogDownload(SqliteDatabase& db, CatalogDownload& plan,
                            const std::optional<QList<ProductCategory>>& categories,
                            const std::optional<QList<Product>>& products,
                            const std::function<void()>& between) {
    if (categories && plan.categories && !plan.stored.unreadCategories.wholeTable) {
        const QSet<QString> madeHere = madeHereIds(db, MadeHereKind::category);
        const QList<ProductCategory> local = readMadeHere<ProductCategory>(
            db, QStringLiteral("categories"), madeHere, productCategoryFromRow);
        // Emptied before it is filled again, so that writeCatalogDownload drops marks by what is
        // found now and not by the earlier plan.
        plan.namedCategories.clear();
        QList<ProductCategory> next =
            withoutAll(keepMadeHere(*categories, local, madeHere, plan.namedCategories));
        QSet<QString> stored = loadTextColumn(db, QStringLiteral("categories"), QStringLiteral("id"));
        // The new list does not hold the "all" category, so its stored row would otherwise count
        // as left out and be deleted.
        stored.remove(allCategoryId);
        plan.rows.deletedCategories =
            idsLeftOut(stored, next, textIds(plan.stored.unreadCategories));
        plan.rows.categories = recordChanges({}, next).written;
        plan.categories = withAllCategory(next);
        plan.stored.categories = std::move(next);
    }
    if (products && plan.products && !plan.stored.unreadProducts.wholeTable) {
        if (between) between();
        const QSet<QString> madeHere = madeHereIds(db, MadeHereKind::product);
        const QList<Product> local =
            readMadeHere<Product>(db, QStringLiteral("products"), madeHere, finiteProductFromRow);
        plan.namedProducts.clear();
        QList<Product> lacked = madeHereTheServerLacks(plan.serverProductIds, local, madeHere,
                                                       plan.namedProducts);
        QSet<QString> lackedIds;
        for (const Product& p : lacked) lackedIds.insert(p.id);
        const QSet<QString> unread = textIds(plan.stored.unreadProducts);
        // A stored product stays when the server names it, when it was made here and the server
        // lacks it, or when its row could not be read. With a and b from the server and c made
        // here, a stored d is deleted.
        plan.rows.deletedProducts = storedIdsLeftOut(
            db, QStringLiteral("products"),
            [&](const QString& id) {
                return plan.serverProductIds.contains(id) || lackedIds.contains(id) ||
                       unread.contains(id);
            },
            between);
        // The server's part of the list stays; only its tail of records made here may change.
        if (lacked != plan.productsLackedByServer || !plan.index) {
            if (between) between();
            // Let go first, so that the list changes in place instead of being copied whole.
            plan.index.reset();
            // Set to an empty list rather than unset: if `between` stops this by throwing, a later
            // refresh still finds plan.products set and does the work again.
            plan.products.emplace();
            plan.rows.products.clear();
            QList<Product>& list = plan.stored.products;
            // With 103 products of which 3 were made here, the list is cut to 100; 4 such records
            // now make it 104.
            list.resize(list.size() - plan.productsLackedByServer.size());
            list.append(lacked);
            // Replaced before `between` runs again, so that after a stop its size still matches
            // the tail of the list that the next refresh cuts off.
            plan.productsLackedByServer = std::move(lacked);
            if (between) between();
            plan.rows.products = list;
            // Left unset until whole: a catch-up stopped midway makes it again.
            plan.index = indexInPieces(list, between);
            plan.products = list;
        }
    }
}

// Within each kind the rows are written before the left-out ones are deleted. A kind the server
// did not give is not touched, and a table that could not be read is left as it is, with a
// warning.
void writeCatalogDownload(SqliteDatabase& db, const CatalogDownload& plan,
                          const std::function<void()>& between) {
    if (plan.categoriesGiven) {
        if (plan.stored.unreadCategories.wholeTable) {
            qCWarning(logProducts, "the categories table could not be read and is not written; "
                                   "the server's categories stay in memory");
        } else {
            upsertInPieces(db, QStringLiteral("categories"), plan.rows.categories,
                           productCategoryToRow, between);
            deleteInPieces(db, QStringLiteral("categories"), plan.rows.deletedCategories,
                           between);
        }
    }
    if (plan.productsGiven) {
        if (plan.stored.unreadProducts.wholeTable) {
            qCWarning(logProducts, "the products table could not be read and is not written; "
                                   "the server's products stay in memory");
        } else {
            upsertInPieces(db, QStringLiteral("products"), plan.rows.products, productToRow,
                           between);
            deleteInPieces(db, QStringLiteral("products"), plan.rows.deletedProducts, between);
        }
    }
    // The marks go last: a write stopped by an exception before this point leaves them, and the
    // records still count as made here.
    forgetMadeHere(db, MadeHereKind::category, plan.namedCategories);
    forgetMadeHere(db, MadeHereKind::product, plan.namedProducts);
}

}  // namespace dovrel
