#include "features/branches/application/branches_providers.h"
#include "features/pos/application/pos_providers.h"
#include "core/services/background_pool.h"
#include "features/products/domain/all_category.h"

#include "catalog_fixture.h"
#include "support/listed_branches.h"
#include "shared/data/synced_tables.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// A store with more products than the counter's first page, big for a preload that counts any
// store of over five products as big; stored out of name order, with branch quantities.
class CatalogPreloadTest : public test::CatalogTest {
protected:
    static constexpr int kStored = CatalogPreload::kFirstPage + 50;

    CatalogPreloadTest() {
        signIn(test::sessionForStore());
        QList<Product> products;
        for (int i = 0; i < kStored; ++i) {
            // Names run backwards against the ids: the catalog's order is not the table's.
            products << test::item(u"p-%1"_s.arg(i), u"منتج %1"_s.arg(kStored - i, 4, 10, QChar(u'0')));
        }
        replaceProducts(*db, products);
        replaceCategories(*db, {ProductCategory{u"food"_s, u"أطعمة"_s, u"Food"_s}});
        restart();
        preloadBigStores();
        branch = container->read(selectedBranchProvider).state();
        // The first product by name is in the first page, the last one is not.
        execInStore(u"INSERT INTO branch_stock VALUES ('%1', 'p-%2', 3), ('%1', 'p-0', 4);"_s.arg(
            branch, QString::number(kStored - 1)));
    }

    void preloadBigStores() {
        container->overrideWith(catalogPreloadProvider, [](ProviderContainer& c) {
            return std::make_unique<CatalogPreload>(c, 5);
        });
    }

    CatalogPreload& preload() { return container->read(catalogPreloadProvider); }
    const FilteredProducts& counter() { return container->read(filteredPosProductsProvider).state(); }
    bool ownersBuilt() {
        return container->exists(productCatalogProvider) ||
               container->exists(productInventoryProvider);
    }
    // The catalog's ids in its order, read as a start without a preload reads them.
    QStringList storedOrder() { return test::idsOf(readStoredCatalog(*db).products); }
    static QStringList idsShown(const FilteredProducts& shown) {
        return test::idsOf(shown.toList());
    }
    void waitUntilWhole() {
        if (preload().whole()) return;
        QSignalSpy heard(&preload(), &Controller::changed);
        ASSERT_TRUE(heard.wait(10000));
        ASSERT_TRUE(preload().whole());
    }

    QString branch;
};

TEST_F(CatalogPreloadTest, TheCounterShowsTheFirstPageThenTheWholeCatalogTheWorkerRead) {
    const QStringList order = storedOrder();
    ASSERT_EQ(order.size(), kStored);

    EXPECT_EQ(idsShown(counter()), order.mid(0, CatalogPreload::kFirstPage));
    EXPECT_FALSE(preload().whole());
    EXPECT_EQ(counter().toList().first().stock, 3) << "the branch's quantity";
    EXPECT_EQ(test::idsOf(container->read(catalogCategoriesProvider).state()),
              (QStringList{allCategoryId, u"food"_s}));
    EXPECT_FALSE(ownersBuilt()) << "nothing reads the whole store on the window's thread";

    waitUntilWhole();
    EXPECT_EQ(idsShown(counter()), order);
    EXPECT_EQ(inventory().stockFor(branch, u"p-0"_s), 4);
    EXPECT_EQ(catalog().state().categories.size(), 2);

    // The worker's read is taken once: an owner built again reads what is stored now.
    execInStore(u"INSERT INTO products (id, sku, barcode, name_ar, name_en, category_id, "
                "unit_name_ar, unit_name_en, price, cost, stock) VALUES "
                "('p-new', 'S', 'B', 'ا', 'N', 'food', 'u', 'u', 1, 1, 1);"_s);
    container->invalidate(productCatalogProvider);
    EXPECT_EQ(idsShown(counter()).first(), u"p-new"_s);
}

// A download that rewrote the tables before an owner was built: the owner takes what the store
// holds now, not the worker's older read, whether the worker had ended or not.
TEST_F(CatalogPreloadTest, AnOwnerBuiltAfterADownloadRewroteTheStoreTakesTheRewrittenCatalog) {
    for (const bool workerEnded : {false, true}) {
        SCOPED_TRACE(workerEnded ? "after the worker ended" : "while the worker reads");
        restart();
        preloadBigStores();
        container->read(authSessionProvider);  // opens the signed-in store
        preload().begin();
        ASSERT_FALSE(preload().whole());
        if (workerEnded) waitUntilWhole();
        StoredCatalog rewritten = readStoredCatalog(*db);
        rewritten.products = {test::item(u"p-server"_s, u"من الخادم"_s)};
        preload().storeRewritten(rewritten);
        waitUntilWhole();
        ASSERT_FALSE(ownersBuilt());
        EXPECT_EQ(test::idsOf(catalog().state().products), QStringList{u"p-server"_s});
    }
}

// Whatever needs more than the first page reads the whole store at once instead of waiting.
TEST_F(CatalogPreloadTest, WhatNeedsTheWholeCatalogBeforeTheWorkerEndedGetsItAtOnce) {
    const QStringList order = storedOrder();
    const QString lastByName = order.last();
    const QString lastBarcode = u"62"_s + lastByName;
    struct Case {
        const char* name;
        std::function<void()> act;
        QStringList shown;
    };
    const Case cases[] = {
        {"a search for a product past the first page",
         [&] {
             container->read(posControllerProvider).setSearchQuery(lastBarcode);
         },
         {lastByName}},
        {"a category",
         [this] {
             container->read(posControllerProvider).setCategory(u"food"_s);
         },
         order},
        {"a scan",
         [&] {
             EXPECT_TRUE(catalog().findByBarcode(lastBarcode).has_value());
         },
         order},
        {"another branch",
         [this] {
             container->read(selectedBranchProvider).select(u"branch-other"_s);
         },
         order},
    };
    for (const Case& c : cases) {
        restart();
        preloadBigStores();
        ASSERT_EQ(counter().size(), CatalogPreload::kFirstPage) << c.name;
        c.act();
        // The worker's read has not been heard of: the event loop has not turned.
        EXPECT_TRUE(preload().whole()) << c.name;
        // The search goes on in slices.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return container->read(filteredPosProductsProvider).isComplete(); }, 10000))
            << c.name;
        QCoreApplication::processEvents();
        EXPECT_EQ(idsShown(counter()), c.shown) << c.name;
        EXPECT_EQ(catalog().state().products.size(), kStored) << c.name;
    }
}

// The first page is read on a worker ahead of the counter, which shows that read unless the
// store or the selected branch changed after it: then it reads the page itself.
TEST_F(CatalogPreloadTest, TheCounterShowsTheFirstPageReadAheadUnlessTheStoreOrBranchChanged) {
    const QString first = storedOrder().first();
    test::listShopBranches(*container);
    const QString other = u"branch-mansour"_s;
    struct Case {
        const char* name;
        std::function<void()> change;  // after the page was read ahead
        bool readAhead;                // whether the counter shows that read
    };
    const Case cases[] = {
        {"nothing changed", [] {}, true},
        {"a download rewrote the store",
         [this] { preload().storeRewritten(readStoredCatalog(*db)); }, false},
        {"another branch", [&] { container->read(selectedBranchProvider).select(other); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        preloadBigStores();
        container->read(authSessionProvider);  // opens the signed-in store
        execInStore(u"INSERT OR REPLACE INTO branch_stock VALUES ('%1', '%3', 3), "
                    "('%2', '%3', 3);"_s.arg(branch, other, first));
        preload().readAhead();
        ASSERT_TRUE(backgroundPool()->waitForDone(10000));
        // Changed behind the read: only a page read now shows it.
        execInStore(u"INSERT OR REPLACE INTO branch_stock VALUES ('%1', '%3', 7), "
                    "('%2', '%3', 7);"_s.arg(branch, other, first));
        c.change();
        ASSERT_EQ(counter().size(), CatalogPreload::kFirstPage);
        EXPECT_FALSE(ownersBuilt());
        EXPECT_EQ(counter().toList().first().id, first);
        EXPECT_EQ(counter().toList().first().stock, c.readAhead ? 3 : 7);
    }
}

// The start inside a transaction sees its uncommitted rows, even with the worker's read at hand.
TEST_F(CatalogPreloadTest, AnOwnerBuiltInsideATransactionReadsThroughIt) {
    preload().begin();
    waitUntilWhole();
    ASSERT_FALSE(ownersBuilt());
    ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        sql.exec(u"DELETE FROM products WHERE id = 'p-0';"
                 "INSERT INTO branch_stock VALUES ('%1', 'p-1', 9);"_s.arg(branch));
        EXPECT_EQ(catalog().state().products.size(), kStored - 1);
        EXPECT_EQ(inventory().stockFor(branch, u"p-1"_s), 9);
    }));
}

// Another screen first (a cashier without the counter) reads the catalog as it always did.
TEST_F(CatalogPreloadTest, OnlyTheCounterBeginsIt) {
    EXPECT_EQ(container->read(catalogCategoriesProvider).state().size(), 2);
    EXPECT_TRUE(preload().whole());
    EXPECT_TRUE(ownersBuilt());
    EXPECT_EQ(counter().size(), kStored);
}

TEST_F(CatalogPreloadTest, ASmallStoreIsWholeFromTheStart) {
    restart();  // the program's own bound: this store is small
    EXPECT_TRUE(preload().whole());
    EXPECT_EQ(counter().size(), kStored);
}

}  // namespace
}  // namespace dovrel
