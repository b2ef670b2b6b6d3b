/*
 * Checks that ProductsListModel, which hands its rows out in pages, lists what a plain filter over
 * the products gives. A call to show sets the products and the filters, rowCount tells how many
 * rows are laid out so far, and fetchMore adds pages until canFetchMore says no. The later cases
 * count the model's signals, since views lose what they laid out on a reset but keep it when rows
 * are only inserted or repainted.
 */
#include "features/products/domain/all_category.h"
#include "features/products/domain/product_listing.h"
#include "features/products/presentation/products_list_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// More products than a few pages, every seventh stopped.
QList<Product> catalogOf(int size) {
    // The id is the catalog row as text. Product 12 gets SKU-0012 and barcode 621000012; products
    // 0, 7, 14 and so on are stopped, which makes 143 of 1000.
    QList<Product> products;
    for (int i = 0; i < size; ++i) {
        Product p;
        p.id = QString::number(i);
        p.nameAr = u"منتج رقم %1"_s.arg(i);
        p.nameEn = u"Product %1"_s.arg(i);
        p.sku = u"SKU-%1"_s.arg(i, 4, 10, QLatin1Char('0'));
        p.barcode = u"62%1"_s.arg(1000000 + i);
        p.isActive = i % 7 != 0;
        products << p;
    }
    return products;
}

// Fetches the pages that are left first, so the model is fully laid out afterwards. Checks on the
// first page have to come before this call.
QStringList shownIds(ProductsListModel& model) {
    while (model.canFetchMore({})) model.fetchMore({});
    QStringList ids;
    for (int r = 0; r < model.rowCount(); ++r) ids << model.index(r).data(ProductsListModel::ProductIdRole).toString();
    return ids;
}

// What the screen lists, worked out without the model: active products whose names, SKU or
// barcode hold the query, in catalog order.
QStringList expectedIds(const QList<Product>& products, const QString& query) {
    // The query is trimmed and lower-cased once, and the texts are lower-cased to match. The
    // barcodes made above are digits only and need no folding.
    const QString q = query.trimmed().toLower();
    QStringList ids;
    for (const Product& p : products) {
        if (!p.isActive) continue;
        if (q.isEmpty() || p.nameAr.toLower().contains(q) || p.nameEn.toLower().contains(q) ||
            p.sku.toLower().contains(q) || p.barcode.contains(q)) {
            ids << p.id;
        }
    }
    return ids;
}

TEST(ProductsListModel, PagesHoldTheSameRowsAsTheWholeFilteredList) {
    const QList<Product> products = catalogOf(1000);
    const BranchProducts branch(std::make_shared<const CatalogIndex>(products), {});
    ProductsListModel model(nullptr);
    struct Case {
        const char* name;
        QString query;
    };
    // The counts differ on purpose: "PRODUCT 9" finds 9, 90 to 99 and 900 to 999, of which 95 are
    // active, while the barcode start 621000 is shared by all 1000 products and so leaves the 857
    // active ones.
    const Case cases[] = {
        {"everything", QString()},
        {"an Arabic name", u"منتج رقم 12"_s},
        {"latin any case, padded", u"  PRODUCT 9 "_s},
        {"a SKU", u"sku-05"_s},
        {"a barcode", u"621000"_s},
        {"nothing", u"لا شيء"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.show(branch, {.query = c.query}, {});
        ASSERT_FALSE(model.isSearching());  // a small catalog is searched at once
        const QStringList expected = expectedIds(products, c.query);
        // visibleCount is the number of all matches, however few of them are laid out yet;
        // rowCount below stops at one page.
        EXPECT_EQ(model.visibleCount(), expected.size());
        // A new search starts again from its first page.
        EXPECT_EQ(model.rowCount(), std::min<qsizetype>(expected.size(), ProductsListModel::kPageRows));
        EXPECT_EQ(shownIds(model), expected);
    }
}

TEST(ProductsListModel, NewQuantitiesForTheSameRowsKeepThePagesShown) {
    const QList<Product> products = catalogOf(600);
    const auto catalog = std::make_shared<const CatalogIndex>(products);
    ProductsListModel model(nullptr);
    model.show(BranchProducts(catalog, {}), {}, {});
    // A second page is laid out so that a reset would show: it would bring the row count back to
    // kPageRows.
    model.fetchMore({});
    const int shown = model.rowCount();
    ASSERT_GT(shown, ProductsListModel::kPageRows);

    // A sale moves a quantity: the same rows, nothing laid out again, the new figure read.
    model.show(BranchProducts(catalog, {{u"1"_s, 3}}), {}, {});
    EXPECT_EQ(model.rowCount(), shown);
    // Product 0 is stopped, so the first row is product 1, the one whose quantity was given as 3.
    EXPECT_EQ(model.index(0).data(ProductsListModel::StockRole).toInt(), 3);
    EXPECT_EQ(model.index(0).data(ProductsListModel::ProductIdRole).toString(), u"1"_s);
}

// More rows after the same ones are added and what the views laid out stays; anything else
// lays the rows out again from the first page.
TEST(ProductsListModel, RowsThatOnlyGrowAreAddedWithoutLayingOutAgain) {
    QList<Product> products = catalogOf(600);
    // The first ten are low: the low-stock chip's rows come first among all rows.
    for (int i = 0; i < 600; ++i) {
        products[i].isActive = true;
        // Stock 0 is under the minimum of 5 and 50 is above it, so exactly products 0 to 9 are
        // low.
        products[i].stock = i < 10 ? 0 : 50;
        products[i].minStock = 5;
    }
    const auto catalog = std::make_shared<const CatalogIndex>(products);
    const BranchProducts branch(catalog, {});
    using Filters = ProductsListModel::Filters;
    const auto filters = [](const QString& query, const QString& category, bool lowOnly) {
        Filters f;
        f.query = query;
        f.category = category;
        f.lowOnly = lowOnly;
        return f;
    };
    const QString all = allCategoryId;
    struct Case {
        const char* name;
        Filters before;
        Filters after;
        BranchProducts afterProducts;
        // Whether the second show may lay the rows out again; if not, the rows shown before must
        // stay and only the missing ones be inserted.
        bool resets;
        int shownAfter;
    };
    // Each case goes from one set of filters to another. Turning the chip off goes from 10 rows to
    // a full page, so kPageRows - 10 rows are inserted. "منتج رقم 12" matches 12 and 120 to 129,
    // hence 11. Product 1 at quantity 9 is still above its minimum, so the order of the rows does
    // not change.
    const Case cases[] = {
        {"the low-stock chip off: more rows after the low ones", filters({}, all, true), {}, branch,
         false, ProductsListModel::kPageRows},
        {"new quantities, the same rows", {}, {}, BranchProducts(catalog, {{u"1"_s, 9}}), false,
         ProductsListModel::kPageRows},
        {"the low-stock chip on", {}, filters({}, all, true), branch, true, 10},
        {"a key typed on", filters(u"منتج رقم 1"_s, all, false),
         filters(u"منتج رقم 12"_s, all, false), branch, true, 11},
        {"another category", {}, filters({}, u"none"_s, false), branch, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProductsListModel model(nullptr);
        model.show(branch, c.before, {});
        const int shownBefore = model.rowCount();
        int resets = 0;
        int inserted = 0;
        int changed = 0;
        // Connected only after the first show, so the counters see the signals of the second one
        // alone.
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [&](const QModelIndex&, int first, int last) {
                             // A signal covers the rows first to last, both included: rows 10 to
                             // 12 count as three.
                             inserted += last - first + 1;
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changed; });

        model.show(c.afterProducts, c.after, {});

        EXPECT_EQ(resets, c.resets ? 1 : 0);
        EXPECT_EQ(model.rowCount(), c.shownAfter);
        if (!c.resets) {
            EXPECT_EQ(inserted, c.shownAfter - shownBefore);
            // Shown rows are repainted only when what they show changed.
            EXPECT_EQ(changed > 0, !(c.afterProducts == branch));
        }
        // Worked out in catalog order. That is also the model's order here, because the low
        // products that come first in the list are the first ten of the catalog anyway.
        QStringList expected;
        for (qsizetype i = 0; i < products.size(); ++i) {
            // The stock is read through the branch, not from the product, so a quantity given for
            // a product replaces the 50 or 0 set above.
            const qint64 stock = c.afterProducts.stockAt(i);
            const QString q = c.after.query;
            if (c.after.lowOnly && stock > products[i].minStock) continue;
            if (c.after.category != allCategoryId && products[i].categoryId != c.after.category) continue;
            if (!q.isEmpty() && !products[i].nameAr.contains(q)) continue;
            expected << products[i].id;
        }
        EXPECT_EQ(shownIds(model), expected);
        if (model.rowCount() > 1) {
            // The id read back serves as a catalog row, which works because catalogOf numbers its
            // products by row. The case without rows has nothing to compare.
            EXPECT_EQ(model.index(1).data(ProductsListModel::StockRole).toInt(),
                      c.afterProducts.stockAt(model.index(1).data(ProductsListModel::ProductIdRole).toInt()));
        }
    }
}

}  // namespace
}  // namespace dovrel
