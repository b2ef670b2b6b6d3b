/*
 * Gives the product tests their data and a running program to act on. The free functions make
 * products, from a single one to a generated catalog of a chosen size, and plainSearchRows works
 * out by a plain scan which rows a search should give. CatalogTest holds a database in its own
 * folder and a provider container whose database provider hands out that same database, so a test
 * can change the catalog through the controllers and then read the tables beneath them. restart()
 * rebuilds both over the same folder, which shows what was really stored.
 */
#pragma once

#include "core/config/build_settings.h"
#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/products/application/products_providers.h"
#include "features/products/data/mock_catalog_repository.h"
#include "support/listed_branches.h"
#include "support/store_test.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>

namespace dovrel::test {

// The id feeds the other identifiers: "7" gives SKU-7, barcode 627 and Item 7. Different ids
// therefore give different SKUs and barcodes, and a test that wants a clash or a blank sets the
// field itself. The cost has a fraction, so a store that kept whole numbers only would fail a
// comparison.
inline Product item(const QString& id, const QString& nameAr, qint64 stock = 12) {
    Product p;
    p.id = id;
    p.sku = QStringLiteral("SKU-") + id;
    p.barcode = QStringLiteral("62") + id;
    p.nameAr = nameAr;
    p.nameEn = QStringLiteral("Item ") + id;
    p.categoryId = QStringLiteral("food");
    p.unitNameAr = QStringLiteral("قطعة");
    p.unitNameEn = QStringLiteral("Piece");
    p.price = 1500.0;
    p.cost = 1000.25;
    p.stock = stock;
    return p;
}

inline QStringList texts(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* s : items) out << QString::fromUtf8(s);
    return out;
}

// Works for any list whose records have an id that converts to QString, products and categories
// alike. Order and repeats are kept, so comparing two results also compares the order.
template <typename Records>
QStringList idsOf(const Records& records) {
    QStringList ids;
    for (const auto& r : records) ids << r.id;
    return ids;
}

inline QList<Product> seedProducts() { return MockCatalogRepository().products(); }
// A catalog to search: Arabic names, some with Arabic-Indic digits and some with Latin ones,
// English names in either case, three categories, every ninth product stopped.
inline QList<Product> searchableCatalog(int size) {
    const QString words[] = {QStringLiteral("منتج"), QStringLiteral("مياه"),
                             QStringLiteral("عصير"), QStringLiteral("حليب"),
                             QStringLiteral("كوب")};
    const QString indic[] = {QStringLiteral("١"), QStringLiteral("٣٢"), QStringLiteral("٤٥")};
    const QString categories[] = {QStringLiteral("drinks"), QStringLiteral("snacks"),
                                  QStringLiteral("food")};
    QList<Product> products;
    products.reserve(size);
    for (int i = 0; i < size; ++i) {
        // For i = 20 this is words[0] with indic[2], as 20 divides by 4 and 20 % 3 is 2: منتج ٤٥.
        // For i = 7 it is words[2] with a plain 7. The numbers wrap at 50, so names can repeat
        // while ids do not.
        Product p = item(QStringLiteral("p-%1").arg(i),
                         words[i % 5] + QLatin1Char(' ') +
                             (i % 4 == 0 ? indic[i % 3] : QString::number(i % 50)));
        p.nameEn = (i % 2 ? QStringLiteral("PRODUCT %1") : QStringLiteral("Product %1")).arg(i);
        // Replaces what item() derived from the id: i = 20 gets SKU-0020 and the barcode
        // 620000020.
        p.sku = QStringLiteral("SKU-%1").arg(i, 4, 10, QLatin1Char('0'));
        p.barcode = QStringLiteral("62%1").arg(i, 7, 10, QLatin1Char('0'));
        p.categoryId = categories[i % 3];
        p.isActive = i % 9 != 0;
        products << p;
    }
    return products;
}

// The search worked out from the products themselves, without any index: the category ("all"
// for any), then the trimmed query in either name or the SKU ignoring case, or in the barcode
// as stored. Positions in `products`.
inline QList<qsizetype> plainSearchRows(const QList<Product>& products, const QString& query,
                                        const QString& category) {
    // A blank query leaves q empty, and then the category alone decides. The barcode is compared
    // without lower-casing although q is lower-cased: the query LATE becomes late and does not
    // match a stored LATE-CODE.
    const QString q = query.trimmed().toLower();
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < products.size(); ++i) {
        const Product& p = products[i];
        if (category != QStringLiteral("all") && p.categoryId != category) continue;
        if (!q.isEmpty() && !p.nameAr.toLower().contains(q) && !p.nameEn.toLower().contains(q) &&
            !p.sku.toLower().contains(q) && !p.barcode.contains(q)) {
            continue;
        }
        rows << i;
    }
    return rows;
}

inline QList<ProductCategory> seedCategories() { return MockCatalogRepository().categories(); }

// The program on a private app-data folder; restart() starts it again on the same files.
class CatalogTest : public ::testing::Test {
protected:
    // Started here rather than in SetUp(), so a derived fixture can use the database and the
    // container in its own constructor.
    CatalogTest() { start(); }

    void start() {
        db = LocalDatabaseService::open(env.appDataFolder());
        container = std::make_unique<ProviderContainer>();
        // The provider's value is a pointer to the service, not the service itself: db keeps the
        // ownership, so the container must not outlive what db holds.
        container->overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
    }
    // The container goes first because its provider holds the raw database pointer, and the old
    // database is gone before start() opens the same folder again. References taken from
    // catalog(), inventory() or branches() end here, and a test's own overrides must be made again
    // on the new container.
    void restart() {
        container.reset();
        db.reset();
        start();
    }

    void signIn(const std::optional<AuthSession>& session) {
        if (session) {
            container->read(authSessionProvider).save(*session);
        } else {
            container->read(authSessionProvider).clear();
        }
    }

    // Looked up in the current container on each call, so it still works after restart(), where a
    // kept reference would not.
    ProductCatalogController& catalog() { return container->read(productCatalogProvider); }
    ProductInventoryNotifier& inventory() { return container->read(productInventoryProvider); }
    BranchesController& branches() { return container->read(branchesProvider); }

    // A failed assertion returns from this helper only: the test is marked as failed but goes on.
    void execInStore(const QString& sql) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) { d.exec(sql); }));
    }
    // Rows of a table of the open store as stored, by the column.
    QList<DbRow> rows(const QString& table, const QString& orderColumn) {
        return db->loadOperationalRows(table, orderColumn);
    }
    QStringList storedIds(const QString& table) {
        QStringList ids;
        for (const DbRow& row : rows(table, QStringLiteral("id"))) {
            ids << row.requiredText(QStringLiteral("id"));
        }
        return ids;
    }

    // Counts every row inserted into or deleted from the catalog tables from now on.
    void countCatalogWrites() {
        // The table and its triggers live in the store itself and so outlast restart(). Call this
        // once per store, as a second CREATE TABLE would meet the existing name.
        execInStore(QStringLiteral("CREATE TABLE catalog_writes (n INTEGER);"));
        for (const char* table : {"products", "categories"}) {
            for (const char* event : {"INSERT", "DELETE"}) {
                // Makes four triggers, such as count_products_INSERT, each adding one row for
                // every row touched. An UPDATE in place is not counted.
                execInStore(QStringLiteral("CREATE TRIGGER count_%1_%2 AFTER %2 ON %1 BEGIN "
                                           "INSERT INTO catalog_writes VALUES (1); END;")
                                .arg(QLatin1String(table), QLatin1String(event)));
            }
        }
    }
    std::int64_t catalogWrites() {
        // Stays -1 if the count is not reached, so a transaction that failed cannot pass for zero
        // writes.
        std::int64_t count = -1;
        db->runInOperationalTransaction(
            [&](SqliteDatabase& d) { count = d.countRows(QStringLiteral("catalog_writes")); });
        return count;
    }

    TestPlatform env;
    std::unique_ptr<LocalDatabaseService> db;
    std::unique_ptr<ProviderContainer> container;  // gone before the database
};

}  // namespace dovrel::test
