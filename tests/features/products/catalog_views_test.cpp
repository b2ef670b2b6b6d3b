/*
 * Checks the views that screens read on top of the catalog: the products as the selected branch
 * has them, the list filtered by search and category, and the categories. Each test changes the
 * catalog, the stock, the branch, the session or the filters, and then reads the providers again
 * to see whether the views have followed. The stored products stay the base; a branch view only
 * lays its own quantities over them, and the filter picks from that view.
 */
#include "features/branches/application/branches_providers.h"
#include "features/products/application/products_providers.h"
#include "features/products/domain/all_category.h"
#include "features/products/domain/filtered_products.h"

#include "catalog_fixture.h"
#include "shared/data/synced_tables.h"

namespace dovrel {
namespace {

using test::CatalogTest;

// Joins the three providers behind the filtered list, so that the tests read it in one call. The
// result is computed anew on each call from the current products, query and category, so no test
// has to refresh anything after a change.
class CatalogViewsTest : public CatalogTest {
protected:
    // What the products screen shows for the search typed, over the selected branch's view.
    FilteredProducts filtered() {
        return filterProducts(container->read(catalogProductsProvider).state(),
                              container->read(productSearchQueryProvider).state(),
                              container->read(productCategoryFilterProvider).state());
    }
    QStringList filteredIds() { return test::idsOf(filtered().toList()); }
    // Sets both filters together, so no query or category is left over from the case before.
    void search(const QString& query, const QString& category) {
        container->read(productSearchQueryProvider).set(query);
        container->read(productCategoryFilterProvider).set(category);
    }
};

// A product must match both the category and the text. The text is trimmed and compared without
// regard to case for names, so "  COOK " in snacks gives 6 and 9, while "mango" in snacks gives
// nothing although the product exists.
TEST_F(CatalogViewsTest, TheFilterKeepsCategoryAndSearchMatchesInCatalogOrder) {
    Product mixed = test::item(QStringLiteral("p-mixed"), QStringLiteral("منتج"));
    mixed.barcode = QStringLiteral("AB12cd");
    mixed.nameEn = QStringLiteral("Mixed");
    mixed.sku = QStringLiteral("MX-1");
    Product inactive = test::item(QStringLiteral("p-off"), QStringLiteral("موقوف"));
    inactive.isActive = false;
    QList<Product> products = test::seedProducts();
    // Both go in after the 15 seed products, which makes 17, and a result that includes them lists
    // them by that position.
    products << mixed << inactive;
    catalog().replaceProducts(products);

    struct Case {
        const char* query;
        const char* category;
        QStringList ids;
    };
    const Case cases[] = {
        {"  COOK ", "snacks", test::texts({"6", "9"})},
        {"", "drinks", test::texts({"7", "8"})},
        {"عصير", "all", test::texts({"7", "8"})},
        {"sku-001", "all", test::texts({"10", "11", "12", "13", "14", "15"})},
        {"1000", "all", test::idsOf(test::seedProducts())},  // barcodes
        {"ab12", "all", {}},  // the barcode is compared as stored
        {"12cd", "all", {QStringLiteral("p-mixed")}},
        {"mx-", "all", {QStringLiteral("p-mixed")}},  // the SKU lower-cased
        {"موقوف", "all", {QStringLiteral("p-off")}},  // inactive products stay
        {"mango", "snacks", {}},
        {"", "no-such-category", {}},
    };
    for (const Case& c : cases) {
        search(QString::fromUtf8(c.query), QString::fromUtf8(c.category));
        EXPECT_EQ(filteredIds(), c.ids) << c.query << " in " << c.category;
    }
    container->read(productSearchQueryProvider).reset();
    container->read(productCategoryFilterProvider).reset();
    // After the reset neither filter narrows the list, so all 17 products are shown, the inactive
    // one included.
    EXPECT_EQ(filtered().size(), 17);
}

TEST_F(CatalogViewsTest, AFilterOnADeletedCategoryShowsNothing) {
    search(QString(), QStringLiteral("snacks"));
    ASSERT_EQ(filtered().size(), 5);

    catalog().deleteCategory(QStringLiteral("snacks"));

    // The deleted category stays selected as the filter, and its five former products no longer
    // belong to it, so the list is empty instead of falling back to all products.
    EXPECT_TRUE(filtered().isEmpty());
    // "all" is counted here, so 8 categories become 7.
    EXPECT_EQ(container->read(catalogCategoriesProvider).state().size(), 7);
}

TEST_F(CatalogViewsTest, BranchViewsCarryTheBranchQuantityElseTheStoredStock) {
    signIn(test::sessionForStore());
    test::listShopBranches(*container);
    catalog().replaceProducts({test::item(QStringLiteral("p-1"), QStringLiteral("أ"), 12),
                               test::item(QStringLiteral("p-2"), QStringLiteral("ب"), 30)});
    inventory().setStock(QStringLiteral("branch-karada"), QStringLiteral("p-1"), 4);

    // Gives the quantities in catalog order, p-1 before p-2, so that each expected list can be
    // read by position.
    const auto stocks = [&](const QString& branchId) {
        QList<int> out;
        for (const Product& p :
             container->read(catalogProductsForBranchProvider(branchId)).state().toList()) {
            out << p.stock;
        }
        return out;
    };
    // branch-karada has a quantity of its own for p-1 only, so it shows 4 there and the stored 30
    // for p-2.
    EXPECT_EQ(stocks(QStringLiteral("branch-karada")), (QList<int>{4, 30}));
    EXPECT_EQ(stocks(QStringLiteral("branch-main")), (QList<int>{12, 30}));
    EXPECT_EQ(stocks(QStringLiteral("branch-new")), (QList<int>{12, 30}));

    // The branch view follows later changes of the stock and the catalog.
    inventory().decreaseStock(QStringLiteral("branch-karada"), QStringLiteral("p-2"), 5, 30);
    // p-2 had no quantity in this branch, so the decrease of 5 starts from 30 and leaves 25. The 4
    // of p-1 stays as it was.
    EXPECT_EQ(stocks(QStringLiteral("branch-karada")), (QList<int>{4, 25}));
    catalog().deleteProduct(QStringLiteral("p-1"));
    EXPECT_EQ(stocks(QStringLiteral("branch-karada")), (QList<int>{25}));
}

TEST_F(CatalogViewsTest, ChangingTheSelectedBranchChangesOnlyTheBranchViews) {
    signIn(test::demoUserSession());
    search(QStringLiteral("mango"), allCategoryId);
    int baseChanges = 0;
    int branchChanges = 0;
    // Declared before the two watches, so it is destroyed after them.
    QObject context;
    ProviderWatch<CatalogBaseProductsController> base(
        *container, catalogBaseProductsProvider, &context,
        [&](CatalogBaseProductsController&) { ++baseChanges; });
    ProviderWatch<CatalogProductsController> watched(
        *container, catalogProductsProvider, &context,
        [&](CatalogProductsController&) { ++branchChanges; });
    ASSERT_EQ(filtered().size(), 1);
    // The selected branch has 60 at first and branch-zayouna has 20, so the same product shows
    // which branch the view is reading.
    EXPECT_EQ(filtered().stockAt(0), 60);

    container->read(selectedBranchProvider).select(QStringLiteral("branch-zayouna"));

    EXPECT_EQ(filtered().stockAt(0), 20);
    // stockAt gives the branch's quantity, while stored gives the product as the catalog holds it,
    // still with 60.
    EXPECT_EQ(filtered().stored(0).stock, 60);
    EXPECT_EQ(container->read(catalogProductsProvider).state().at(6).stock, 20);
    // One switch gives exactly one notice to the branch view and none to the base products, so
    // whatever depends only on the base is not refreshed for nothing.
    EXPECT_EQ(branchChanges, 1);
    EXPECT_EQ(baseChanges, 0);
    EXPECT_EQ(container->read(catalogBaseProductsProvider).state(), test::seedProducts());
}

TEST_F(CatalogViewsTest, ViewsFollowTheStoreScopeSwitch) {
    // No session is signed in yet, so this search runs over the seed, with two hits among its
    // products.
    search(QStringLiteral("cook"), allCategoryId);
    ASSERT_EQ(filtered().size(), 2);
    ASSERT_EQ(container->read(catalogCategoriesProvider).state().size(), 8);

    signIn(test::sessionForStore());

    // The filters are reset and the new store's catalog is empty.
    EXPECT_EQ(container->read(productSearchQueryProvider).state(), QString());
    EXPECT_TRUE(filtered().isEmpty());
    EXPECT_EQ(container->read(catalogCategoriesProvider).state(), QList{allCategory()});
    // The new product does not contain "cook", so it would stay hidden below if the old search
    // were still in force.
    catalog().createProduct(test::item(QStringLiteral("p-1"), QStringLiteral("أ")),
                            QStringLiteral("branch-main"));
    EXPECT_EQ(filteredIds(), QStringList{QStringLiteral("p-1")});
}

// An edit changes the product where it is: look-ups by barcode, the searches and the views
// follow it, and the product's old barcode goes on to the next product that carries it.
TEST_F(CatalogViewsTest, AnEditedProductIsFoundAsItIsNow) {
    signIn(test::sessionForStore());
    const QString mainBranch = QStringLiteral("branch-main");
    Product twin = test::item(QStringLiteral("p-twin"), QStringLiteral("توأم"));
    QList<Product> products = test::seedProducts();
    // The twin comes last in the list, so the first product wins the shared barcode until an edit
    // takes it away.
    twin.barcode = products[0].barcode;
    products << twin;
    catalog().replaceProducts(products);
    const std::shared_ptr<const CatalogIndex> index = catalog().index();
    // The new name is searched before the edit and finds nothing, so the hit after it can only
    // come from the edit.
    search(QStringLiteral("قمر الدين"), QStringLiteral("all"));
    EXPECT_TRUE(filteredIds().isEmpty());

    Product edited = products[0];
    const QString oldBarcode = edited.barcode;
    edited.barcode = QStringLiteral("NEW-CODE");
    edited.nameAr = QStringLiteral("قمر الدين");
    // The index is changed in place: the old barcode passes to the twin, the new one leads to the
    // edited product, and the same search now finds it.
    catalog().updateProduct(edited, mainBranch);

    EXPECT_EQ(catalog().index(), index);  // no new catalog was built
    EXPECT_EQ(catalog().findByBarcode(QStringLiteral("NEW-CODE")), edited);
    EXPECT_EQ(catalog().findByBarcode(oldBarcode)->id, twin.id);
    EXPECT_EQ(filteredIds(), QStringList{edited.id});
    EXPECT_EQ(catalog().state().products[0], edited);
    EXPECT_EQ(container->read(catalogBaseProductsProvider).state()[0], edited);
    EXPECT_TRUE(loadProducts(*db).contains(edited));

    // Given back, the old barcode is the first product's again.
    edited.barcode = oldBarcode;
    catalog().updateProduct(edited, mainBranch);
    // The twin still carries this barcode too, but the edited product stands earlier in the
    // catalog and wins it back.
    EXPECT_EQ(catalog().findByBarcode(oldBarcode)->id, edited.id);
    EXPECT_FALSE(catalog().findByBarcode(QStringLiteral("NEW-CODE")));

    // A view kept across a replaced catalog still reads the catalog it was made of.
    const FilteredProducts kept = filtered();
    catalog().replaceProducts(test::seedProducts());
    // The update writes into the new catalog at the position the edited product had. If the kept
    // view shared that storage, its product would change here.
    catalog().updateProduct(test::seedProducts()[0], mainBranch);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.stored(0), edited);
}

}  // namespace
}  // namespace dovrel
