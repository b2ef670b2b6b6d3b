#include "shared/widgets/product_search_index.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

Product product(const char* nameAr, const char* nameEn, const char* barcode, const char* sku) {
    Product p;
    p.nameAr = QString::fromUtf8(nameAr);
    p.nameEn = QString::fromUtf8(nameEn);
    p.barcode = QString::fromUtf8(barcode);
    p.sku = QString::fromUtf8(sku);
    return p;
}

TEST(ProductSearchIndex, MatchesNamesSkuAndBarcodeAsTheQueryIsTyped) {
    const ProductSearchIndex index({
        product("مياه معدنية", "Mineral Water", "6281001234567", "water-500"),
        product("عصير برتقال", "Orange Juice", "ABC-778", "JUICE-OR"),
        product("خبز عربي", "Arabic Bread", "6280000000011", "bread l"),
    });
    const struct {
        const char* query;
        QList<int> rows;
    } cases[] = {
        {"", {0, 1, 2}},  {"   ", {0, 1, 2}},  // only blanks: everything
        {"عصير", {1}},                         // Arabic name
        {"JUICE", {1}},                        // English name and SKU, lower-cased
        {"WATER-5", {0}},                      // upper-case query, SKU stored in lower case
        {"62810", {0}},                        // barcode
        {"abc", {}},                           // a barcode's letters are compared as stored
        {"ABC", {}},                           // ... and the query is lower-cased
        {"778", {1}},     {" bread", {2}},     // a leading blank stays: "arabic bread"
        {"l ", {0}},                           // trailing blank: "mineral water", not "bread l"
        {" l", {2}},                           // "bread l"
        {"a", {0, 1, 2}},                      // order of the list kept
        {"xyz", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(index.matches(QString::fromUtf8(c.query)), c.rows) << c.query;
    }
}

TEST(ProductSearchIndex, AnEmptyListMatchesNothing) {
    const ProductSearchIndex index({});
    EXPECT_TRUE(index.matches(QString()).isEmpty());
    EXPECT_TRUE(index.matches(QStringLiteral("a")).isEmpty());
}

}  // namespace
}  // namespace dovrel
