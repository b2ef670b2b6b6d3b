/*
 * Drives ProductSearchScan in small steps and compares its rows with test::plainSearchRows, a
 * plain pass over the same products. A scan is given a branch and a key by search, moved on by
 * advance and read through found, whose rows are final once isComplete says so. The cases cut
 * searches short with further keys, with catalog edits and with new quantities, since that is
 * where rows kept from an earlier search could go wrong.
 */
#include "features/products/domain/all_category.h"
#include "features/products/domain/filtered_products.h"
#include "features/products/domain/product_search_scan.h"

#include "features/products/catalog_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// The guard allows 100000 turns of 13 products, far more than any catalog here needs: 600 products
// take about 47 turns. Being an ASSERT in a helper, a failure leaves only this function, and the
// caller goes on.
void finish(ProductSearchScan& scan) {
    // Every call must make progress: a scan that never ends fails here, not by hanging.
    for (int guard = 0; !scan.isComplete() && guard < 100000; ++guard) scan.advance(13);
    ASSERT_TRUE(scan.isComplete());
}

struct Key {
    QString query;
    // Left out in most sequences, so those keys search every category.
    QString category = allCategoryId;
};

TEST(ProductSearchScan, KeysTypedBeforeTheLastSearchEndedGiveThePlainFilterRows) {
    const QList<Product> products = test::searchableCatalog(600);
    const BranchProducts branch(std::make_shared<const CatalogIndex>(products), {});
    struct Sequence {
        const char* name;
        std::vector<Key> keys;
    };
    const Sequence sequences[] = {
        {"Arabic typed letter by letter", {{u"م"_s}, {u"من"_s}, {u"منت"_s}, {u"منتج"_s}, {u"منتج 1"_s}}},
        {"backspace", {{u"منتج"_s}, {u"منت"_s}, {u"من"_s}, {u"م"_s}, {QString()}}},
        {"Arabic-Indic digits are not Latin ones", {{u"٣"_s}, {u"٣٢"_s}, {u"3"_s}, {u"32"_s}, {u"٤"_s}}},
        {"Latin in any case, with blanks", {{u"p"_s}, {u"PR"_s}, {u" pro"_s}, {u"product 4 "_s}, {u"PRODUCT 41"_s}}},
        {"empty and blank queries", {{QString()}, {u"  "_s}, {u"ع"_s}, {u"   "_s}, {u"ك"_s}}},
        {"a category, a search within it, another category",
         {{QString(), u"drinks"_s},
          {u"ع"_s, u"drinks"_s},
          {u"عص"_s, u"drinks"_s},
          {u"عص"_s, u"snacks"_s},
          {u"عص"_s, allCategoryId},
          {QString(), u"food"_s}}},
        {"no match, typed on, then cleared", {{u"zz"_s}, {u"zzz"_s}, {QString()}, {u"sku-00"_s}}},
        {"barcode and SKU digits", {{u"6"_s}, {u"62"_s}, {u"620001"_s}, {u"0001"_s}, {u"sku-0001"_s}}},
    };
    // Products looked at between two keys: one, a few, or all of them.
    const qsizetype steps[] = {1, 37, std::numeric_limits<qsizetype>::max()};
    for (const Sequence& s : sequences) {
        // Each sequence is run at every step, because how far a search got before the next key
        // decides what the scan could reuse.
        for (const qsizetype step : steps) {
            SCOPED_TRACE(testing::Message() << s.name << ", " << step << " per key");
            ProductSearchScan scan;
            for (const Key& key : s.keys) {
                scan.search(branch, key.query, key.category);
                scan.advance(step);
                // At steps of 1 or 37 a key usually arrives before the search ends, and the rows
                // are then only partial, so they are compared only when complete. With the largest
                // step the rows after each key are checked.
                if (scan.isComplete()) {
                    EXPECT_EQ(scan.found(), test::plainSearchRows(products, key.query, key.category))
                        << key.query.toStdString();
                }
            }
            finish(scan);
            EXPECT_EQ(scan.found(), test::plainSearchRows(products, s.keys.back().query, s.keys.back().category));
            // The one-go filter agrees.
            EXPECT_EQ(FilteredProducts(branch, scan.found()),
                      filterProducts(branch, s.keys.back().query, s.keys.back().category));
        }
    }
}

// A catalog that changed while a search went on is searched again from its start, even for a
// key that types on: the rows the last search let pass or passed over may have changed.
TEST(ProductSearchScan, ACatalogChangedDuringASearchIsSearchedAgain) {
    enum class Change { Rename, Add, Remove };
    struct Case {
        const char* name;
        Change change;
        // A catalog row. For Add it is the product copied for the new one, which is itself put at
        // the front.
        qsizetype at;
        QString nameAr;
    };
    const Case cases[] = {
        {"a product looked at already now matches", Change::Rename, 3, u"منتج جديد"_s},  // was "حليب"
        {"a product found already no longer matches", Change::Rename, 0, u"كوب"_s},
        {"a product added", Change::Add, 5, u"منتج مضاف"_s},
        {"a product removed", Change::Remove, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Product> list = test::searchableCatalog(300);
        const std::shared_ptr<CatalogIndex> index = CatalogIndex::following(list);
        ProductSearchScan scan;
        scan.search(BranchProducts(index, {}), u"م"_s, allCategoryId);
        // Fifty of 300 products are looked at, so rows 0 and 3 are behind the scan and the rest is
        // still ahead of it when the catalog changes.
        scan.advance(50);
        ASSERT_FALSE(scan.isComplete());
        // An edit changes the product where it is; an addition or a removal makes a new catalog.
        std::shared_ptr<const CatalogIndex> now = index;
        if (c.change == Change::Rename) {
            // The old product is copied before the list is edited, because replaced needs what
            // stood in the row until now.
            const Product before = list[c.at];
            list[c.at].nameAr = c.nameAr;
            index->replaced(c.at, before);
        } else {
            // Must come before the list changes: the scan still holds this index, which was made
            // to follow the list, while the new catalog is built apart from it.
            index->keepOwnCopy();
            if (c.change == Change::Add) {
                Product added = list[c.at];
                added.id = u"added"_s;
                added.nameAr = c.nameAr;
                list.prepend(added);
            } else {
                list.removeAt(c.at);
            }
            now = std::make_shared<const CatalogIndex>(list);
        }
        // The query types on from the first one, the case in which a scan could otherwise go on
        // from the rows it already has.
        scan.search(BranchProducts(now, {}), u"من"_s, allCategoryId);
        finish(scan);
        EXPECT_EQ(scan.found(), test::plainSearchRows(list, u"من"_s, allCategoryId));
    }
}

TEST(ProductSearchScan, NewQuantitiesKeepWhatWasFoundAndShowTheNewFigures) {
    const QList<Product> products = test::searchableCatalog(100);
    const auto catalog = std::make_shared<const CatalogIndex>(products);
    ProductSearchScan scan;
    scan.search(BranchProducts(catalog, {}), u"حليب"_s, allCategoryId);
    scan.advance(40);
    const QList<qsizetype> soFar = scan.found();
    ASSERT_FALSE(soFar.isEmpty());

    // follow swaps in the same catalog with other quantities and asks for no new search, so the
    // rows found in the first 40 products must still be there right after it.
    scan.follow(BranchProducts(catalog, {{products[soFar[0]].id, 77}}));
    EXPECT_EQ(scan.found(), soFar);
    finish(scan);
    EXPECT_EQ(scan.found(), test::plainSearchRows(products, u"حليب"_s, allCategoryId));
    // stockAt takes a catalog row, and found holds catalog rows, so the first match can be looked
    // up directly.
    EXPECT_EQ(scan.products().stockAt(soFar[0]), 77);
}

}  // namespace
}  // namespace dovrel
