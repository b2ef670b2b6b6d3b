/*
 * Runs the catalog controller's operations as a signed-in user and checks each result in up to
 * three places: the value returned or held in the controller's state, the rows read back from the
 * database, and the quantity kept per branch. The tests cover made identifiers, quick adds,
 * barcode look-up, categories, bulk changes and deletion. Many expected numbers follow from the
 * seed catalog of 15 products, so adding or removing a seed product shifts them. Calls that should
 * change nothing are checked by counting row writes.
 */
#include "features/products/domain/all_category.h"

#include "catalog_fixture.h"
#include "shared/data/synced_tables.h"

#include <stdexcept>

namespace dovrel {
namespace {

using test::CatalogTest;

const QString mainBranch = QStringLiteral("branch-main");
const QString mansour = QStringLiteral("branch-mansour");

class CatalogOperationsTest : public CatalogTest {
protected:
    void SetUp() override { signIn(test::demoUserSession()); }

    // The reference points into the controller's current list, so use it before the next change to
    // the catalog. An unknown id throws, which fails the test instead of handing back an empty
    // product.
    const Product& product(const QString& id) {
        for (const Product& p : catalog().state().products) {
            if (p.id == id) return p;
        }
        throw std::out_of_range("no product " + id.toStdString());
    }
    // Read from the test platform's clock, so an expected id can be worked out before the call
    // that makes it.
    QString nowMillis() { return QString::number(millisSinceEpoch(env.clock().now())); }
};

TEST_F(CatalogOperationsTest, DuplicateAppendsACopyWithMadeIdentifiers) {
    const std::optional<Product> copy = catalog().duplicateProduct(QStringLiteral("7"), mansour);

    ASSERT_TRUE(copy);
    // Starts from the seed record of product 7, at position 6, so each field not set below must be
    // copied unchanged. With 15 products n is 16, which gives dup-prod-16 and DUP-0016.
    Product expected = test::seedProducts()[6];
    expected.id = QStringLiteral("dup-prod-16");
    expected.sku = QStringLiteral("DUP-0016");
    expected.barcode = QStringLiteral("1000076");
    expected.nameAr = QStringLiteral("عصير مانجو نسخة");
    expected.nameEn = QStringLiteral("Mango Juice Copy");
    expected.isNew = true;
    EXPECT_EQ(*copy, expected);
    EXPECT_EQ(catalog().state().products.last(), expected);
    EXPECT_EQ(inventory().stockFor(mansour, expected.id), 60);
    EXPECT_TRUE(loadProducts(*db).contains(expected));

    // Counting begins after the successful copy, so only the attempt with an unknown id is
    // measured.
    countCatalogWrites();
    EXPECT_EQ(catalog().duplicateProduct(QStringLiteral("no-such-id"), mainBranch), std::nullopt);
    EXPECT_EQ(catalog().state().products.size(), 16);
    EXPECT_EQ(catalogWrites(), 0);
}

// n is the product count plus one, moved on past ids that are taken.
TEST_F(CatalogOperationsTest, MadeIdsTakeTheNextFreeNumber) {
    ProductCatalogController& c = catalog();
    const auto quick = [&] {
        return c.addQuickProduct({.branchId = mainBranch, .categoryId = allCategoryId,
                                  .name = QStringLiteral("سريع")});
    };
    EXPECT_EQ(c.duplicateProduct(QStringLiteral("7"), mainBranch)->id,
              QStringLiteral("dup-prod-16"));
    // The count is 15 again and n starts at 16, but dup-prod-16 is still in the catalog, so the
    // next copy moves on to 17. The SKU follows the number finally used, not the first one tried.
    c.deleteProduct(QStringLiteral("1"));  // 15 products again
    const Product again = *c.duplicateProduct(QStringLiteral("7"), mainBranch);
    EXPECT_EQ(again.id, QStringLiteral("dup-prod-17"));
    EXPECT_EQ(again.sku, QStringLiteral("DUP-0017"));
    EXPECT_EQ(again.barcode, QStringLiteral("1000077"));

    // There are 16 products now, so n is 17. The existing dup-prod-17 does not block it, as the
    // whole id has to be free and the prefix differs.
    EXPECT_EQ(quick().id, QStringLiteral("quick-prod-17"));
    // A deleted product's id is not given again, also after a restart: its branch quantities
    // are still there.
    c.deleteProduct(QStringLiteral("quick-prod-17"));
    restart();
    // Goes through catalog() because c belonged to the container that restart() destroyed. With 16
    // products n starts at 17, which the deleted quick product used, so 18 is given.
    const Product q = catalog().addQuickProduct({.branchId = mansour, .name = QStringLiteral("س")});
    EXPECT_EQ(q.id, QStringLiteral("quick-prod-18"));
    EXPECT_EQ(q.sku, QStringLiteral("QCK-0018"));
}

// The screen hands over the id of a product it shows, which lives in the list a delete replaces.
TEST_F(CatalogOperationsTest, DeletingByAnIdHeldInTheCatalogRemovesTheStoredRow) {
    ProductCatalogController& c = catalog();
    // A copy, because the list it comes from is about to change.
    const Product gone = c.state().products[4];
    // The id is passed straight from the state's list. Storing it in a local first would keep it
    // alive and no longer test the case.
    c.deleteProduct(c.state().products[4].id);
    EXPECT_FALSE(c.state().products.contains(gone));
    EXPECT_FALSE(loadProducts(*db).contains(gone));
    EXPECT_EQ(loadProducts(*db).size(), c.state().products.size());
}

TEST_F(CatalogOperationsTest, QuickAddStoresTheStockOnlyForTheMainBranch) {
    struct Case {
        const char* name;
        QString branchId;
        int storedStock;
    };
    // The order matters, since both products stay in the catalog: the first case gets number 16
    // and the second 17. Both must find 10 in their branch, while the product's own stock field
    // holds that 10 only for the main branch.
    const Case cases[] = {{"another branch", mansour, 0}, {"main branch", mainBranch, 10}};
    int added = 0;
    for (const Case& c : cases) {
        const Product p = catalog().addQuickProduct({.barcode = QStringLiteral("  55501 "),
                                                     .branchId = c.branchId,
                                                     .categoryId = QStringLiteral("drinks"),
                                                     .name = QStringLiteral(" ماء صغير "),
                                                     .quantity = 10,
                                                     .cost = 150,
                                                     .price = 250});
        ++added;
        EXPECT_EQ(p.id, QStringLiteral("quick-prod-%1").arg(15 + added)) << c.name;
        EXPECT_EQ(p.sku, QStringLiteral("QCK-00%1").arg(15 + added)) << c.name;
        EXPECT_EQ(p.barcode, QStringLiteral("55501")) << c.name;
        EXPECT_EQ(p.nameAr, QStringLiteral("ماء صغير")) << c.name;
        // No English name or unit is passed in, so the Arabic name is used for both languages, and
        // the unit and the minimum stock take default values.
        EXPECT_EQ(p.nameEn, p.nameAr) << c.name;
        EXPECT_EQ(p.categoryId, QStringLiteral("drinks")) << c.name;
        EXPECT_EQ(p.unitNameAr, QStringLiteral("حبة")) << c.name;
        EXPECT_EQ(p.unitNameEn, QStringLiteral("حبة")) << c.name;
        EXPECT_EQ(p.price, 250.0) << c.name;
        EXPECT_EQ(p.cost, 150.0) << c.name;
        EXPECT_EQ(p.stock, c.storedStock) << c.name;
        EXPECT_EQ(p.minStock, 5) << c.name;
        EXPECT_TRUE(p.isActive && p.isNew) << c.name;
        EXPECT_EQ(inventory().stockFor(c.branchId, p.id), 10) << c.name;
        EXPECT_EQ(catalog().state().products.last(), p) << c.name;
    }
}

TEST_F(CatalogOperationsTest, QuickSkuPadsOnlyToFourDigits) {
    signIn(std::nullopt);
    QList<Product> many;
    // 9999 products make n 10000. Its five digits must come through whole, where 16 is padded to
    // 0016.
    for (int i = 0; i < 9999; ++i) many << test::item(QString::number(i), QStringLiteral("م"));
    catalog().replaceProducts(many);

    EXPECT_EQ(catalog().addQuickProduct({.branchId = mainBranch, .name = QStringLiteral("س")}).sku,
              QStringLiteral("QCK-10000"));
}

TEST_F(CatalogOperationsTest, FindByBarcodeMatchesTheTrimmedCodeExactly) {
    Product blank = test::item(QStringLiteral("p-blank"), QStringLiteral("بلا رمز"));
    blank.barcode = QString();
    Product twin = test::item(QStringLiteral("p-twin"), QStringLiteral("توأم"));
    twin.barcode = QStringLiteral("100003");
    Product spaced = test::item(QStringLiteral("p-spaced"), QStringLiteral("مسافة"));
    spaced.barcode = QStringLiteral(" 42 ");
    ProductCatalogController& c = catalog();
    QList<Product> products = c.state().products;
    // Added after the seed products, so product 3 comes before its twin and must be the one found
    // for 100003.
    products << twin << blank << spaced;
    c.replaceProducts(products);

    struct Case {
        const char* code;
        std::optional<QString> id;
    };
    // The code is trimmed before the look-up and must then equal the whole stored barcode, so
    // 1000031 does not find 100003. An empty code is not refused: it finds the product stored
    // without a barcode.
    const Case cases[] = {
        {" 100003 ", QStringLiteral("3")},  // the first of two, in catalog order
        {"1000031", std::nullopt},
        {"100003\t", QStringLiteral("3")},
        {"", QStringLiteral("p-blank")},
        {"   ", QStringLiteral("p-blank")},
        {"42", std::nullopt},  // stored barcodes are not trimmed
    };
    for (const Case& k : cases) {
        const std::optional<Product> found = c.findByBarcode(QString::fromUtf8(k.code));
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, k.id) << k.code;
    }
}

TEST_F(CatalogOperationsTest, NewCategoriesTakeTheSlugOfTheirArabicName) {
    // Read once for all the cases, which holds only while the platform's clock stands still during
    // the test.
    const QString ms = nowMillis();
    struct Case {
        const char* nameAr;
        const char* nameEn;
        QString id;
        QString storedEnglish;
    };
    // The cases build on each other, as each category made stays in the catalog. If ms were 1000,
    // Drinks would get drinks_1000 because drinks is taken, and ALL would get category_1000. Then
    // !!!, which leaves no slug, finds category_1000 taken and becomes category_1000_1000, and the
    // second Drinks moves on to drinks_1001. An empty English name takes the trimmed Arabic one,
    // with its inner spaces kept.
    const Case cases[] = {
        {"  مواد   منزلية  ", "", QStringLiteral("مواد_منزلية"), QStringLiteral("مواد   منزلية")},
        {"Fresh Fruit", " Fruit ", QStringLiteral("fresh_fruit"), QStringLiteral("Fruit")},
        {"Drinks", "", QStringLiteral("drinks_") + ms, QStringLiteral("Drinks")},
        {"ALL", "", QStringLiteral("category_") + ms, QStringLiteral("ALL")},
        {"!!!", "", QStringLiteral("category_") + ms + QStringLiteral("_") + ms,
         QStringLiteral("!!!")},
        // The same millisecond again: the next free one.
        {"Drinks", "", QStringLiteral("drinks_") + QString::number(ms.toLongLong() + 1),
         QStringLiteral("Drinks")},
    };
    for (const Case& k : cases) {
        const ProductCategory made =
            catalog().createCategory(QString::fromUtf8(k.nameAr), QString::fromUtf8(k.nameEn));
        EXPECT_EQ(made.id, k.id) << k.nameAr;
        EXPECT_EQ(made.nameAr, QString::fromUtf8(k.nameAr).trimmed()) << k.nameAr;
        EXPECT_EQ(made.nameEn, k.storedEnglish) << k.nameAr;
        EXPECT_EQ(catalog().state().categories.last(), made) << k.nameAr;
        EXPECT_TRUE(loadCategories(*db).contains(made)) << k.nameAr;
    }
}

TEST_F(CatalogOperationsTest, DeletingACategoryMovesItsProductsToAll) {
    catalog().deleteCategory(QStringLiteral("snacks"));

    EXPECT_FALSE(test::idsOf(catalog().state().categories).contains(QStringLiteral("snacks")));
    QStringList moved;
    for (const Product& p : catalog().state().products) {
        if (p.categoryId == allCategoryId) moved << p.id;
    }
    // The exact list also shows that no other product was in this category before.
    EXPECT_EQ(moved, test::texts({"6", "9", "10", "11", "12"}));
    EXPECT_EQ(test::idsOf(loadCategories(*db)).size(), 6);
    for (const Product& p : loadProducts(*db)) {
        // Checks both directions in the store: the moved products are there under the new
        // category, and no others are.
        EXPECT_EQ(p.categoryId == allCategoryId, moved.contains(p.id)) << qPrintable(p.id);
    }
}

TEST_F(CatalogOperationsTest, ChangesThatChangeNothingWriteNothing) {
    // Taken as a copy before the counting starts, so whatever the first use of the catalog writes
    // is not counted.
    const ProductCatalogState before = catalog().state();
    countCatalogWrites();

    // The first two calls aim at the built-in category, which can be neither deleted nor renamed;
    // the other three pass an empty list of ids.
    catalog().deleteCategory(allCategoryId);
    catalog().updateCategory(allCategoryId, QStringLiteral("غير"), QStringLiteral("Other"));
    catalog().deleteProducts({});
    catalog().changeCategoryForProducts({}, QStringLiteral("food"));
    catalog().toggleProducts({}, false);

    EXPECT_EQ(catalog().state(), before);
    EXPECT_EQ(catalogWrites(), 0);
}

TEST_F(CatalogOperationsTest, BulkChangesKeepEveryOtherField) {
    Product rich = test::item(QStringLiteral("p-rich"), QStringLiteral("غني"));
    // item() does not set these three fields, so a change that rebuilt the product from only some
    // of its fields would lose them and fail the comparison below.
    rich.minStock = 9;
    rich.imagePath = QStringLiteral("/images/p.png");
    rich.notes = QStringLiteral("ملاحظة");
    catalog().createProduct(rich, mainBranch);

    const QStringList ids{QStringLiteral("p-rich"), QStringLiteral("1")};
    catalog().changeCategoryForProducts(ids, QStringLiteral("kids"));
    catalog().toggleProducts(ids, false);

    Product expected = rich;
    expected.categoryId = QStringLiteral("kids");
    expected.isActive = false;
    EXPECT_EQ(product(QStringLiteral("p-rich")), expected);
    EXPECT_TRUE(loadProducts(*db).contains(expected));
    EXPECT_FALSE(product(QStringLiteral("1")).isActive);
    // Product 2 was not in the list of ids, so it shows that the bulk change stays within that
    // list.
    EXPECT_TRUE(product(QStringLiteral("2")).isActive);
}

TEST_F(CatalogOperationsTest, EditsSetTheBranchQuantityThatOutlivesTheProduct) {
    Product edited = test::seedProducts()[0];
    edited.stock = 40;
    // The edit names one branch: its quantity and the product's own stock both become 40, while
    // the main branch keeps its 18.
    catalog().updateProduct(edited, mansour);
    EXPECT_EQ(product(QStringLiteral("1")).stock, 40);
    EXPECT_EQ(inventory().stockFor(mansour, QStringLiteral("1")), 40);
    EXPECT_EQ(inventory().stockFor(mainBranch, QStringLiteral("1")), 18);

    catalog().deleteProduct(QStringLiteral("1"));
    // The quantity stays although its product is gone, which is why a made id must not be given
    // out twice.
    EXPECT_EQ(inventory().stockFor(mansour, QStringLiteral("1")), 40);

    Product recreated = edited;
    recreated.stock = 3;
    // Creating the same id again sets the quantity of the named branch only: the main branch gets
    // 3, and the other finds its old 40.
    catalog().createProduct(recreated, mainBranch);
    EXPECT_EQ(inventory().stockFor(mainBranch, QStringLiteral("1")), 3);
    EXPECT_EQ(inventory().stockFor(mansour, QStringLiteral("1")), 40);
}

}  // namespace
}  // namespace dovrel
