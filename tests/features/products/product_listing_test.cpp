/*
 * The rules behind the product list, its figures, the details sheet and the category list are
 * tested as plain functions, without a window or a store. branchView() builds a small catalog with
 * branch quantities laid over it, and the listing tests read stock through that view rather than
 * from the products. The remaining tests pass literal values or the seed categories, and compare
 * the texts and ids that come back.
 */
#include "features/products/domain/category_listing.h"
#include "features/products/domain/product_listing.h"

#include "features/products/catalog_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Four products: "a" low (stock at its minimum), "b" stopped, "c" stopped and low, "d" fine;
// branch quantities for "a" and "d".
BranchProducts branchView() {
    QList<Product> list{item(u"a"_s, u"أ"_s, 50), item(u"b"_s, u"ب"_s, 20),
                        item(u"c"_s, u"ج"_s, 1), item(u"d"_s, u"د"_s, 2)};
    list[1].isActive = false;
    list[2].isActive = false;
    list[1].categoryId = u"drinks"_s;
    list[3].categoryId = u"all"_s;
    // A branch quantity takes the place of the stored stock, so "a" counts as 5 and not 50. "b"
    // and "c" have none and keep their stored 20 and 1.
    return BranchProducts(std::make_shared<const CatalogIndex>(list),
                          {{u"a"_s, 5}, {u"d"_s, 9}});
}

// The ids of the branch's products the chips let through, in catalog order.
QStringList passing(const BranchProducts& products, bool lowOnly, bool showInactive) {
    QStringList ids;
    for (qsizetype i = 0; i < products.size(); ++i) {
        // The check takes a position in the view, not a product, because the branch's stock is
        // known by position.
        if (passesProductChips(products, i, lowOnly, showInactive)) {
            ids << products.stored(i).id;
        }
    }
    return ids;
}

TEST(ProductListing, FiguresUseTheBranchStock) {
    const ProductMetrics m = productMetrics(branchView());
    EXPECT_EQ(m.total, 4);
    EXPECT_EQ(m.low, 2);  // "a" at 5 of 5 and "c" at 1
    EXPECT_EQ(m.stopped, 2);
    // Stopped products count towards the value as well: 35 pieces at 1000.25 come to 35008.75.
    // With the stored 50 of "a" it would be 80 pieces.
    EXPECT_DOUBLE_EQ(m.stockValue, 1000.25 * (5 + 20 + 1 + 9));
}

TEST(ProductListing, ChipsHideStoppedAndKeepLowOnes) {
    const BranchProducts all = branchView();
    EXPECT_EQ(passing(all, false, false), (QStringList{u"a"_s, u"d"_s}));
    // "c" is low too, but it is stopped, and the low chip does not bring stopped products back.
    // Both conditions must hold.
    EXPECT_EQ(passing(all, true, false), QStringList{u"a"_s});
    EXPECT_EQ(passing(all, false, true), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(passing(all, true, true), (QStringList{u"a"_s, u"c"_s}));
}

TEST(ProductListing, StocksPastThirtyTwoBitsAreJudgedWhole) {
    // Cut to 32 bits, 4294967299 would read 3 (low) and -4294967295 would read 1 (not negative).
    QList<Product> list{item(u"big"_s, u"كثير"_s, 4294967299), item(u"short"_s, u"ناقص"_s, 1),
                        item(u"deep"_s, u"سالب"_s, 12)};
    list[1].minStock = 4294967300;  // a minimum past 32 bits too
    const BranchProducts view(std::make_shared<const CatalogIndex>(list),
                              {{u"deep"_s, -4294967295}});
    EXPECT_EQ(view.stockAt(2), -4294967295);
    // "short" is low because 1 is under its huge minimum, and "deep" because its branch quantity
    // is far below zero. "big" must stay out.
    EXPECT_EQ(passing(view, true, false), (QStringList{u"short"_s, u"deep"_s}));
    const ProductMetrics m = productMetrics(view);
    EXPECT_EQ(m.low, 2);
    // A negative quantity lowers the total instead of counting as nothing: the three add up to 5
    // pieces, worth 5001.25.
    EXPECT_DOUBLE_EQ(m.stockValue, 1000.25 * (4294967299.0 + 1 - 4294967295.0));
    EXPECT_EQ(productDetailLines(view.at(0), {}, u"ar"_s)[5].value, u"4294967299"_s);
}

TEST(ProductListing, CategoryCountsIgnoreFiltersAndCountAllUnderAll) {
    const QHash<QString, int> counts = productCategoryCounts(branchView());
    // "all" counts the whole catalog, so "d", which is filed under "all" itself, is not added a
    // second time. Stopped products are counted too, which gives "food" both "a" and "c".
    EXPECT_EQ(counts.value(u"all"_s), 4);
    EXPECT_EQ(counts.value(u"food"_s), 2);
    EXPECT_EQ(counts.value(u"drinks"_s), 1);
    EXPECT_EQ(counts.value(u"kids"_s), 0);
}

TEST(ProductListing, GridColumnsFollowTheWidth) {
    // Each limit is tried from both sides, the last width with the old number of columns and the
    // first with the new one. Past 1720 the number stays at 9.
    const std::pair<int, int> cases[] = {{819, 4}, {820, 5}, {1039, 5}, {1040, 6},
                                         {1279, 6}, {1280, 7}, {1499, 7}, {1500, 8},
                                         {1719, 8}, {1720, 9}, {3000, 9}};
    for (const auto& [width, columns] : cases) {
        EXPECT_EQ(productGridColumns(width), columns) << width;
    }
}

TEST(ProductListing, AmountsAndCategoryIcons) {
    // Halves go away from zero on both sides, so -2.5 becomes -3 and not -2.
    EXPECT_EQ(wholeAmountText(1250.5), u"1251"_s);
    EXPECT_EQ(wholeAmountText(-2.5), u"-3"_s);
    EXPECT_EQ(compactAmountText(950), u"950"_s);
    // From thousands on, the amount is divided and kept to one decimal: 12500 becomes 12.5 and
    // 3140000 becomes 3.1, each followed by its Arabic word.
    EXPECT_EQ(compactAmountText(12500), u"12.5 ألف"_s);
    EXPECT_EQ(compactAmountText(3'140'000), u"3.1 مليون"_s);
    EXPECT_EQ(categoryIconName(u"all"_s, 0), u"grid_view"_s);
    EXPECT_EQ(categoryIconName(u"Ice_Cream"_s, 4), u"icecream"_s);
    // Without an icon of its own, a category gets one by its position. Positions 1 and 7 share an
    // icon while 1 and 2 differ, so the icons repeat along the list.
    EXPECT_EQ(categoryIconName(u"food"_s, 1), categoryIconName(u"tools"_s, 7));
    EXPECT_NE(categoryIconName(u"food"_s, 1), categoryIconName(u"food"_s, 2));
}

TEST(ProductDetails, LinesOfTheSheet) {
    Product p = item(u"7"_s, u"بسكويت"_s, 0);
    p.categoryId = u"all"_s;
    p.cost = 1250.5;
    // Leaving out the first seed category, "all", makes the lookup of the product's category fail,
    // so the sheet has to show the id.
    const QList<ProductCategory> categories = seedCategories().mid(1);
    QList<ProductDetailLine> lines = productDetailLines(p, categories, u"ar"_s);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[1].value, u"all"_s);  // no such category among those given: its id
    EXPECT_EQ(lines[3].label, u"سعر الشراء"_s);
    EXPECT_EQ(lines[3].value, u"1251"_s);
    EXPECT_EQ(lines[7].value, u"مفعّل"_s);
    // Empty notes get no line, so the sheet stays at eight; the ninth appears only once there is
    // text.
    p.notes = QString();
    EXPECT_EQ(productDetailLines(p, categories, u"ar"_s).size(), 8);
    p.notes = u"هش"_s;
    p.categoryId = u"snacks"_s;
    p.isActive = false;
    lines = productDetailLines(p, categories, u"en"_s);
    ASSERT_EQ(lines.size(), 9);
    // The language picks the category's name, while the status line below stays Arabic even for
    // "en".
    EXPECT_EQ(lines[1].value, u"Snacks"_s);
    EXPECT_EQ(lines[7].value, u"موقوف"_s);
    EXPECT_EQ(lines[8].value, u"هش"_s);
}

TEST(CategoryListing, SearchAndDeleteQuestion) {
    const auto ids = [](const QList<ProductCategory>& list) { return idsOf(list); };
    const QList<ProductCategory> seeds = seedCategories();
    EXPECT_EQ(visibleCategories(seeds, QString()).size(), 7);  // never "all"
    // The search text is trimmed and its case ignored before matching, and the next search shows
    // that Arabic names are matched by a part too.
    EXPECT_EQ(ids(visibleCategories(seeds, u"  ICE "_s)), QStringList{u"ice_cream"_s});
    EXPECT_EQ(ids(visibleCategories(seeds, u"مشروب"_s)), QStringList{u"drinks"_s});
    EXPECT_TRUE(visibleCategories(seeds, u"الكل"_s).isEmpty());
    EXPECT_EQ(categoryDeleteQuestion(u"مشروبات"_s, 2),
              u"سيتم حذف فئة \"مشروبات\" ونقل 2 منتجين إلى فئة \"الكل\". هل تريد المتابعة؟"_s);
    // With no products to move, the question leaves out the sentence about them. The "%1" typed as
    // part of the name must come through as it is, not be taken for a placeholder.
    EXPECT_EQ(categoryDeleteQuestion(u"فئة %1"_s, 0), u"هل تريد حذف فئة \"فئة %1\"؟"_s);
}

}  // namespace
}  // namespace dovrel::test
