/*
 * Checks how the product catalog is written to the SQLite store and read back from it. The tests
 * pick a store with signIn, change things through catalog() and inventory() or put rows straight
 * into the tables, and then compare the state in memory with what the tables hold. A restart() in
 * between makes the catalog load again, which is where order, skipped rows and seeding show. Rows
 * written past the catalog go in before it is first read after that restart, so that it meets them
 * while loading. The last tests cover writes that fail and values that are refused.
 */
#include "core/database/database_error.h"
#include "features/products/domain/all_category.h"

#include "catalog_fixture.h"
#include "shared/data/synced_tables.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace dovrel {
namespace {

using test::CatalogTest;
using namespace Qt::Literals::StringLiterals;

QStringList seedIds() { return test::idsOf(test::seedProducts()); }
QStringList seedCategoryIds() { return test::idsOf(test::seedCategories()); }

// The session decides both what a start shows and what it writes. Without one the seed is shown
// and nothing is stored, a demo session shows the same seed and stores it, and a real store shows
// the built-in category alone.
TEST_F(CatalogTest, DemoStoresStartFromTheSeedCatalogAndRealStoresEmpty) {
    struct Case {
        const char* name;
        std::optional<AuthSession> session;
        QStringList categoryIds;
        QStringList productIds;
        // The table holds one category fewer than the state shows, because the built-in "all" has
        // no row: the demo store lists 8 categories and stores 7.
        qsizetype storedCategories;
        qsizetype storedProducts;
    };
    const Case cases[] = {
        {"no session: nothing to store in", std::nullopt, seedCategoryIds(), seedIds(), 0, 0},
        {"local demo session", test::demoUserSession(), seedCategoryIds(), seedIds(), 7, 15},
        {"real store session", test::sessionForStore(), {allCategoryId}, {}, 0, 0},
    };
    // The cases share one fixture, so each signIn must also replace what the case before it
    // showed. The real store comes after the demo store and must show none of its seed.
    for (const Case& c : cases) {
        signIn(c.session);
        EXPECT_EQ(test::idsOf(catalog().state().categories), c.categoryIds) << c.name;
        EXPECT_EQ(test::idsOf(catalog().state().products), c.productIds) << c.name;
        EXPECT_EQ(loadCategories(*db).size(), c.storedCategories) << c.name;
        EXPECT_EQ(loadProducts(*db).size(), c.storedProducts) << c.name;
    }
    // The real store is still signed in here, so the whole value of the built-in category is
    // checked where it stands alone, not just its id.
    EXPECT_EQ(catalog().state().categories.first(), allCategory());
}

TEST_F(CatalogTest, WithoutAStoreEveryStartShowsTheSeedAgain) {
    catalog().deleteProduct(QStringLiteral("1"));
    catalog().createCategory(QStringLiteral("جديد"), QString());
    // 15 seed products less the deleted one. Without this check the test would pass even if the
    // changes had never taken effect and the restart had nothing to undo.
    ASSERT_EQ(catalog().state().products.size(), 14);

    restart();

    EXPECT_EQ(catalog().state(),
              (ProductCatalogState{test::seedCategories(), test::seedProducts()}));
}

TEST_F(CatalogTest, ARestartRestoresBothTablesInBinaryOrderOfTheArabicName) {
    signIn(test::demoUserSession());
    // The first start gives the products in the order of the seed; the order by name appears only
    // once they are read back from the table.
    ASSERT_EQ(catalog().state().products, test::seedProducts());  // and stored
    restart();

    const ProductCatalogState& restored = catalog().state();
    // "all" stays in front whatever its name, since it is not read from the table; the other seven
    // follow by name.
    EXPECT_EQ(test::idsOf(restored.categories),
              test::texts({"all", "kids", "snacks", "ice_cream", "bakery", "drinks", "cleaning",
                           "food"}));
    EXPECT_EQ(test::idsOf(restored.products),
              test::texts({"1", "10", "12", "11", "9", "8", "7", "14", "13", "6", "2", "5", "4",
                           "3", "15"}));
    // Every field survives the round trip.
    for (const Product& seed : test::seedProducts()) {
        // The restored order differs from the seed's, so each product is looked for anywhere in
        // the list, compared as a whole value.
        EXPECT_TRUE(restored.products.contains(seed)) << qPrintable(seed.id);
    }
}

// The order SQLite gives the names (UTF-8 bytes), whatever order the rows were stored in: a
// character beyond U+FFFF after U+E000..U+FFFF, a name before the longer names it begins, and
// products of the same name in the order stored.
TEST_F(CatalogTest, ARestartOrdersTheProductsAsTheStoreOrdersTheirArabicNames) {
    signIn(test::sessionForStore());
    // UTF-16 and UTF-8 order disagree here. U+1F34E is a surrogate pair beginning with D83C, which
    // compares below E000, while its UTF-8 bytes begin with F0 and come after the EE that begins
    // U+E000. Comparing QString code units would therefore give another order than the store.
    const QString names[] = {
        u"منتج 10"_s, u"\U0001F34E تفاح"_s, u"\uFEFB لا"_s, u"منتج"_s, u"منتج 2"_s, u"\uE000"_s,
        u"Zebra"_s, u"apple"_s, u"منتج 10"_s, u"\U0001F34E"_s, u""_s, u"منتج 1"_s, u"\uFEFB لا"_s,
    };
    QList<Product> stored;
    // The ids p-0 to p-12 follow the position in the list, so products of equal names can be told
    // apart: p-0 and p-8 share one name, p-2 and p-12 another.
    for (const QString& name : names) stored << test::item(u"p-%1"_s.arg(stored.size()), name);
    // Stored out of order, then stored again in the order restored.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "stored out of order" : "stored in order");
        replaceProducts(*db, stored);
        QStringList expected;
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& d) {
            // SQLite itself is asked for the expected order, so the test does not depend on a list
            // sorted by hand. The rowid settles equal names, which puts p-0 before p-8 in the
            // first round.
            for (const DbRow& row : d.query(u"SELECT id FROM products ORDER BY name_ar, rowid"_s)) {
                expected << row.requiredText(u"id"_s);
            }
        }));
        restart();
        EXPECT_EQ(test::idsOf(catalog().state().products), expected);
        // The second round stores the list as it was just restored, so input that is already
        // sorted must come back unchanged, equal names included.
        stored = catalog().state().products;
    }
}

TEST_F(CatalogTest, AScanRightAfterTheStartFindsItsProductBeforeTheIndexIsBuilt) {
    signIn(test::sessionForStore());
    QList<Product> products = test::searchableCatalog(3000);
    // The same barcode twice: the first in the restored order (by Arabic name) is found.
    products[2999].barcode = products[1].barcode;
    // The shared barcode now sits at positions 1 and 2999 of this list, but the restart sorts by
    // name, so which of the two comes first has to be found again in the restored list.
    catalog().replaceProducts(products);
    restart();

    const std::shared_ptr<const CatalogIndex> index = catalog().index();
    // The look-ups below only prove something while the index is unfinished. Nothing between here
    // and the wait may run the event loop, or the index could be completed first.
    ASSERT_FALSE(index->isComplete());
    const QList<Product>& restored = catalog().state().products;
    // A plain walk from the front gives the expected position without using the index under test;
    // -1 would mean that no restored product carries the barcode.
    const qsizetype first = [&] {
        for (qsizetype i = 0; i < restored.size(); ++i) {
            if (restored[i].barcode == products[1].barcode) return i;
        }
        return qsizetype{-1};
    }();
    EXPECT_EQ(catalog().findByBarcode(products[1].barcode), restored[first]);
    // The last product is the hardest for an unfinished index: one that answered only from the
    // part built so far would miss it.
    EXPECT_EQ(catalog().findByBarcode(restored.last().barcode), restored.last());
    EXPECT_FALSE(catalog().findByBarcode(QStringLiteral("NOT-A-CODE")));
    // The search text is passed in lower case, and the product is named by its position in the
    // restored list.
    EXPECT_TRUE(index->matches(restored.size() - 1, restored.last().sku.toLower()));

    // Left idle, the program builds the index; the same index, whole.
    EXPECT_TRUE(QTest::qWaitFor([&] { return index->isComplete(); }, 10000));
    EXPECT_EQ(catalog().index(), index);
    // The finished index must keep the rule of the early scan. A build that let a later duplicate
    // take over the barcode would return the other product here.
    EXPECT_EQ(catalog().findByBarcode(products[1].barcode), restored[first]);
}

// Each kind is restored on its own, and a demo store seeds only the kind it has nothing of.
TEST_F(CatalogTest, ProductsAndCategoriesAreRestoredEachOnTheirOwn) {
    struct Case {
        const char* name;
        AuthSession session;
        bool storeCategory;
        bool storeProduct;
        QStringList categoryIds;
        QStringList productIds;
    };
    const QStringList demoCategories = seedCategoryIds();
    const ProductCategory category{QStringLiteral("c-1"), QStringLiteral("قسم"),
                                   QStringLiteral("C")};
    // The two real stores have different ids, so the product stored in the first case must not
    // appear in the second, which expects none.
    const Case cases[] = {
        {"real store with products only", test::sessionForStore(QStringLiteral("s-1")), false, true,
         {allCategoryId}, {QStringLiteral("p-1")}},
        {"real store with categories only", test::sessionForStore(QStringLiteral("s-2")), true, false,
         {allCategoryId, QStringLiteral("c-1")}, {}},
        {"demo store with products only", test::demoUserSession(), false, true, demoCategories,
         {QStringLiteral("p-1")}},
    };
    for (const Case& c : cases) {
        signIn(c.session);
        if (c.storeCategory) replaceCategories(*db, {category});
        if (c.storeProduct) {
            replaceProducts(*db, {test::item(QStringLiteral("p-1"), QStringLiteral("م"))});
        }

        // The rows above were written straight to the tables, so only a new start brings them into
        // the catalog.
        restart();

        EXPECT_EQ(test::idsOf(catalog().state().categories), c.categoryIds) << c.name;
        EXPECT_EQ(test::idsOf(catalog().state().products), c.productIds) << c.name;
        // For the demo store this also shows that one stored product is enough to keep the seed
        // products out of the table.
        EXPECT_EQ(test::idsOf(loadProducts(*db)), c.productIds) << c.name;
        // One is taken off for "all", which has no row. The counts are 0 and 1 for the real stores
        // and 7 for the demo store, whose missing categories were seeded and stored.
        EXPECT_EQ(loadCategories(*db).size(), c.categoryIds.size() - 1) << c.name;
    }
}

TEST_F(CatalogTest, StoredRowsThatCannotBeReadAreSkippedAndNeverWrittenOver) {
    signIn(test::sessionForStore());
    replaceProducts(*db, {test::item(QStringLiteral("p-1"), QStringLiteral("أ")),
                         test::item(QStringLiteral("p-2"), QStringLiteral("ب"))});
    // Each row has one value that cannot be read: text as a price, 9e999, which SQLite turns into
    // infinity, or a blob (X'..') where the unit name, category, notes or category name should be
    // text. The other columns hold ordinary values, so the one bad value is what makes the row be
    // skipped.
    execInStore(QStringLiteral(
        "INSERT INTO products (id, sku, barcode, name_ar, name_en, category_id, unit_name_ar, "
        "unit_name_en, price, cost, stock) VALUES "
        "('quick-prod-3', 'S', 'B', 'ج', 'C', 'food', 'u', 'u', 'abc', 1, 1),"
        "('p-inf', 'S', 'B', 'د', 'D', 'food', 'u', 'u', 9e999, 1, 1),"
        "('p-unit', 'S', 'B', 'ه', 'E', 'food', X'75', 'u', 1, 1, 1),"
        "('p-cat', 'S', 'B', 'و', 'F', X'66', 'u', 'u', 1, 1, 1);"
        "INSERT INTO products (id, sku, barcode, name_ar, name_en, category_id, unit_name_ar, "
        "unit_name_en, price, cost, stock, notes) VALUES "
        "('p-note', 'S', 'B', 'ز', 'G', 'food', 'u', 'u', 1, 1, 1, X'35');"
        "INSERT INTO categories (id, name_ar, name_en) VALUES ('c-bad', X'00', 'Bad');"));
    restart();

    EXPECT_EQ(test::idsOf(catalog().state().products),
              (QStringList{QStringLiteral("p-1"), QStringLiteral("p-2")}));
    EXPECT_EQ(test::idsOf(catalog().state().categories), QStringList{allCategoryId});

    // The next free number passes over the unread row's id; both unread rows stay.
    const Product quick = catalog().addQuickProduct({.barcode = QStringLiteral("777"),
                                                     .branchId = QStringLiteral("branch-main"),
                                                     .categoryId = allCategoryId,
                                                     .name = QStringLiteral("سريع")});
    EXPECT_EQ(quick.id, QStringLiteral("quick-prod-4"));
    // The category c-bad was never read into memory, so deleting it by id must not reach its row.
    // The product p-1 was read, and its row does go.
    catalog().deleteCategory(QStringLiteral("c-bad"));
    catalog().deleteProduct(QStringLiteral("p-1"));

    EXPECT_EQ(storedIds(QStringLiteral("products")),
              (QStringList{QStringLiteral("p-2"), QStringLiteral("p-cat"), QStringLiteral("p-inf"),
                           QStringLiteral("p-note"), QStringLiteral("p-unit"),
                           QStringLiteral("quick-prod-3"), QStringLiteral("quick-prod-4")}));
    EXPECT_EQ(storedIds(QStringLiteral("categories")), QStringList{QStringLiteral("c-bad")});
}

// The start reads through a connection of its own, which sees only what is committed: a catalog
// first read inside an open transaction reads through the transaction's connection instead.
TEST_F(CatalogTest, AStartInsideAnOpenTransactionReadsItsUncommittedRows) {
    signIn(test::sessionForStore());
    replaceProducts(*db, {test::item(QStringLiteral("p-1"), QStringLiteral("أ"))});
    // After the restart nothing touches the catalog until state() is called inside the
    // transaction, which makes that call the first read.
    restart();
    ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        // p-2 has stock 1 in its product row and 7 in its branch row, so the 7 expected below can
        // only come from the uncommitted branch quantity.
        sql.exec(QStringLiteral(
            "INSERT INTO products (id, sku, barcode, name_ar, name_en, category_id, unit_name_ar, "
            "unit_name_en, price, cost, stock) VALUES "
            "('p-2', 'S', 'B', 'ب', 'B', 'food', 'u', 'u', 1, 1, 1);"
            "INSERT INTO branch_stock VALUES ('branch-main', 'p-2', 7);"));
        EXPECT_EQ(test::idsOf(catalog().state().products),
                  (QStringList{QStringLiteral("p-1"), QStringLiteral("p-2")}));
        EXPECT_EQ(inventory().stockFor(QStringLiteral("branch-main"), QStringLiteral("p-2")), 7);
    }));
}

TEST_F(CatalogTest, ReplacesFromSyncKeepTheBuiltInAllFirstAndWriteBothTables) {
    signIn(test::demoUserSession());
    ProductCatalogController& c = catalog();

    // This category has the id of the built-in one but other names. It must neither replace
    // allCategory() in memory nor get a row of its own.
    const ProductCategory otherAll{QStringLiteral("all"), QStringLiteral("كل شيء"),
                                   QStringLiteral("Everything")};
    const ProductCategory category{QStringLiteral("c-1"), QStringLiteral("قسم"),
                                   QStringLiteral("C")};
    c.replaceCategories({otherAll, category});
    EXPECT_EQ(c.state().categories, (QList<ProductCategory>{allCategory(), category}));
    EXPECT_EQ(storedIds(QStringLiteral("categories")), QStringList{QStringLiteral("c-1")});
    // Replacing the categories leaves the products alone, and the empty product list further down
    // leaves the categories alone.
    EXPECT_EQ(c.state().products.size(), 15);

    // Two products of one id: the later one, in memory as in the table.
    Product later = test::item(QStringLiteral("p-1"), QStringLiteral("ثاني"));
    c.replaceProducts({test::item(QStringLiteral("p-1"), QStringLiteral("أول")), later});
    EXPECT_EQ(c.state().products, QList<Product>{later});
    EXPECT_EQ(loadProducts(*db), QList<Product>{later});

    // An empty list is a real replacement: it clears both the memory and the table instead of
    // being taken as nothing to do.
    c.replaceProducts({});
    EXPECT_TRUE(c.state().products.isEmpty());
    EXPECT_EQ(c.state().categories.size(), 2);
    EXPECT_TRUE(loadProducts(*db).isEmpty());
    EXPECT_EQ(storedIds(QStringLiteral("categories")), QStringList{QStringLiteral("c-1")});
}

TEST_F(CatalogTest, StocksPastThirtyTwoBitsSurviveTheStoreAndARestartWhole) {
    signIn(test::sessionForStore());
    test::listShopBranches(*container);
    // The values lie outside the signed 32-bit range of -2147483648 to 2147483647 on both sides,
    // and this one is the largest a qint64 can hold, so a detour through int or double on the way
    // would change it.
    const qint64 most = std::numeric_limits<qint64>::max();
    Product big = test::item(QStringLiteral("p-big"), QStringLiteral("كثير"), 5000000000);
    big.minStock = 3000000000;
    const Product full = test::item(QStringLiteral("p-full"), QStringLiteral("ممتلئ"), most);
    catalog().replaceProducts({big, full});
    catalog().createProduct(test::item(QStringLiteral("p-owed"), QStringLiteral("مدين"),
                                       -3000000000),
                            QStringLiteral("branch-main"));
    // One more than the product's own stock, so that the branch quantity and the stock of the
    // product cannot be mistaken for each other.
    inventory().setStock(QStringLiteral("branch-karada"), QStringLiteral("p-big"), 5000000001);
    // A restart restores them in the order of their Arabic names.
    const auto byId = [](QList<Product> products) {
        std::sort(products.begin(), products.end(),
                  [](const Product& a, const Product& b) { return a.id < b.id; });
        return products;
    };
    const QList<Product> before = byId(catalog().state().products);
    ASSERT_EQ(before.size(), 3);
    // Still the product's own 5000000000: setting the quantity of branch-karada did not change it.
    EXPECT_EQ(before[0].stock, 5000000000);  // p-big
    EXPECT_EQ(before[0].minStock, 3000000000);
    EXPECT_EQ(before[1].stock, most);  // p-full
    EXPECT_EQ(before[2].stock, -3000000000);  // p-owed

    restart();
    signIn(test::sessionForStore());

    EXPECT_EQ(byId(catalog().state().products), before);
    EXPECT_EQ(byId(loadProducts(*db)), before);
    // The branch quantities too, which a 32-bit reading used to skip as unreadable.
    EXPECT_EQ(inventory().stockFor(QStringLiteral("branch-karada"), QStringLiteral("p-big")),
              5000000001);
    EXPECT_EQ(inventory().stockFor(QStringLiteral("branch-main"), QStringLiteral("p-owed")),
              -3000000000);
    // An unreadable quantity would be listed here, so an empty list shows that none was skipped.
    EXPECT_TRUE(inventory().unreadPairs().isEmpty());
}

TEST_F(CatalogTest, AFailingWriteIsThrownWithTheChangeAlreadyInMemory) {
    signIn(test::sessionForStore());
    // The trigger makes SQLite abort each insert into products, which stands for a store that
    // fails while the catalog is already loaded.
    execInStore(QStringLiteral("CREATE TRIGGER refuse_products BEFORE INSERT ON products "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));

    EXPECT_THROW(catalog().createProduct(test::item(QStringLiteral("p-1"), QStringLiteral("أ")),
                                         QStringLiteral("branch-main")),
                 DatabaseError);

    // The memory is changed before the table is written and is not rolled back, so a caller that
    // catches DatabaseError must not assume that nothing happened.
    EXPECT_EQ(test::idsOf(catalog().state().products), QStringList{QStringLiteral("p-1")});
    EXPECT_TRUE(loadProducts(*db).isEmpty());
    // Nor is the branch quantity stored.
    EXPECT_TRUE(rows(QStringLiteral("branch_stock"), QStringLiteral("branch_id")).isEmpty());
}

TEST_F(CatalogTest, PricesAndCostsThatAreNotFiniteAreRefused) {
    signIn(test::sessionForStore());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Product badPrice = test::item(QStringLiteral("p-1"), QStringLiteral("أ"));
    badPrice.price = nan;
    Product badCost = test::item(QStringLiteral("p-2"), QStringLiteral("ب"));
    badCost.cost = -inf;
    const QString main = QStringLiteral("branch-main");

    ProductCatalogController& c = catalog();
    EXPECT_THROW(c.createProduct(badPrice, main), std::invalid_argument);
    // No product p-2 exists, yet the update throws: the check of the numbers does not depend on
    // finding the product first.
    EXPECT_THROW(c.updateProduct(badCost, main), std::invalid_argument);
    // One bad product refuses the whole list. The valid p-3 beside it is not taken either.
    EXPECT_THROW(
        c.replaceProducts({test::item(QStringLiteral("p-3"), QStringLiteral("ج")), badCost}),
        std::invalid_argument);
    EXPECT_THROW(c.addQuickProduct({.branchId = main, .name = QStringLiteral("س"), .price = inf}),
                 std::invalid_argument);

    // Unlike a failing write, a refused value leaves the memory untouched, so the check must come
    // before the state is changed.
    EXPECT_TRUE(c.state().products.isEmpty());
    EXPECT_TRUE(loadProducts(*db).isEmpty());
}

}  // namespace
}  // namespace dovrel
