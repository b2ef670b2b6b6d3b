#include "features/products/domain/all_category.h"
#include "features/products/domain/product_listing.h"
#include "features/products/presentation/products_list_model.h"

#include <gtest/gtest.h>

#include <memory>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// More products than a few pages, every seventh stopped.
QList<Product> catalogOf(int size) {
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

QStringList shownIds(ProductsListModel& model) {
    while (model.canFetchMore({})) model.fetchMore({});
    QStringList ids;
    for (int r = 0; r < model.rowCount(); ++r) ids << model.index(r).data(ProductsListModel::ProductIdRole).toString();
    return ids;
}

// What the screen lists, worked out without the model: active products whose names, SKU or
// barcode hold the query, in catalog order.
QStringList expectedIds(const QList<Product>& products, const QString& query) {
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
        const FilteredProducts filtered = filterProducts(branch, c.query, allCategoryId);
        model.setProducts(filtered, visibleProductRows(filtered, false, false), {});
        const QStringList expected = expectedIds(products, c.query);
        EXPECT_EQ(model.visibleCount(), expected.size());
        // A new search starts again from its first page.
        EXPECT_EQ(model.rowCount(), std::min<qsizetype>(expected.size(), ProductsListModel::kPageRows));
        EXPECT_EQ(shownIds(model), expected);
    }
}

TEST(ProductsListModel, NewQuantitiesForTheSameRowsKeepThePagesShown) {
    const QList<Product> products = catalogOf(600);
    const auto catalog = std::make_shared<const CatalogIndex>(products);
    const FilteredProducts filtered =
        filterProducts(BranchProducts(catalog, {}), QString(), allCategoryId);
    ProductsListModel model(nullptr);
    model.setProducts(filtered, visibleProductRows(filtered, false, false), {});
    model.fetchMore({});
    const int shown = model.rowCount();
    ASSERT_GT(shown, ProductsListModel::kPageRows);

    // A sale moves a quantity: the same rows, nothing laid out again, the new figure read.
    const FilteredProducts sold = filtered.withProducts(BranchProducts(catalog, {{u"1"_s, 3}}));
    model.setProducts(sold, visibleProductRows(sold, false, false), {});
    EXPECT_EQ(model.rowCount(), shown);
    EXPECT_EQ(model.index(0).data(ProductsListModel::StockRole).toInt(), 3);
    EXPECT_EQ(model.index(0).data(ProductsListModel::ProductIdRole).toString(), u"1"_s);
}

}  // namespace
}  // namespace dovrel
