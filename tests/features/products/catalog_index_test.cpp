/*
 * Checks that a catalog index gives the same answers however much of it has been built. An index
 * made by its constructor is whole at once and serves as the reference, while one from following()
 * starts unbuilt and grows by buildSome() or complete(). The tests look things up at each stage,
 * edit a product halfway through the build, and repeat an id. Where a barcode or an id occurs
 * twice, the lowest position must win.
 */
#include "features/products/domain/catalog_index.h"

#include "features/products/catalog_fixture.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

// A catalog where a barcode and an id repeat, the second time far from the first, so that a
// look-up must give the first even when only part of the index is built.
QList<Product> catalogWithTwins() {
    QList<Product> products = test::searchableCatalog(900);
    products[700].barcode = products[20].barcode;
    products[850].barcode = u"LATE-CODE"_s;
    products[880].barcode = u"LATE-CODE"_s;
    return products;
}

// One slice with no time to spare: a few hundred products, not the whole catalog.
void buildOneSlice(CatalogIndex& index) {
    // The catalog must be larger than one slice, or the check below fails; 900 products are
    // enough. That check leaves only this helper, not the calling test.
    index.buildSome(0);
    ASSERT_FALSE(index.isComplete());
}

TEST(CatalogIndex, LooksUpAndSearchesTheSameBeforeDuringAndAfterItsBuild) {
    const QList<Product> products = catalogWithTwins();
    const CatalogIndex eager(products);
    ASSERT_TRUE(eager.isComplete());
    // The queries reach different fields: sku-08 matches SKU-0800 to SKU-0899, 62000 matches the
    // generated barcodes, and zz matches nothing.
    const QString queries[] = {u"منتج"_s, u"product 4"_s, u"sku-08"_s, u"62000"_s, u"late"_s,
                               u"٣٢"_s, u"zz"_s};
    const QString codes[] = {products[20].barcode, products[0].barcode, products[899].barcode,
                             u"LATE-CODE"_s, u"NONE"_s, QString()};
    const QString ids[] = {products[0].id, products[511].id, products[899].id, u"p-missing"_s};
    enum class Built { nothing, oneSlice, whole };
    for (const Built stage : {Built::nothing, Built::oneSlice, Built::whole}) {
        SCOPED_TRACE(testing::Message() << "built " << static_cast<int>(stage));
        // A new index for each stage, so look-ups made in one stage cannot have built anything for
        // the next.
        const std::shared_ptr<CatalogIndex> index = CatalogIndex::following(products);
        if (stage == Built::oneSlice) buildOneSlice(*index);
        if (stage == Built::whole) index->complete();
        EXPECT_EQ(index->isComplete(), stage == Built::whole);
        for (const QString& code : codes) {
            EXPECT_EQ(index->indexOfBarcode(code), eager.indexOfBarcode(code)) << code.toStdString();
        }
        for (const QString& id : ids) {
            EXPECT_EQ(index->indexOfId(id), eager.indexOfId(id)) << id.toStdString();
        }
        for (const QString& q : queries) {
            for (qsizetype i = 0; i < products.size(); ++i) {
                // Asserted rather than expected, so the first mismatch ends the test instead of
                // reporting up to 900 rows for each query.
                ASSERT_EQ(index->matches(i, q), eager.matches(i, q)) << q.toStdString() << " " << i;
                ASSERT_EQ(index->matchesNameOrBarcode(i, q), eager.matchesNameOrBarcode(i, q))
                    << q.toStdString() << " " << i;
            }
        }
    }
    // Fixed positions, since the comparisons above would also pass if both indexes were wrong in
    // the same way. The twins sit at 20 and 700, and at 850 and 880.
    EXPECT_EQ(eager.indexOfBarcode(products[20].barcode), 20);
    EXPECT_EQ(eager.indexOfBarcode(u"LATE-CODE"_s), 850);
}

TEST(CatalogIndex, AnEditBeforeTheBuildEndsLeavesItWholeAndRight) {
    QList<Product> products = catalogWithTwins();
    const std::shared_ptr<CatalogIndex> index = CatalogIndex::following(products);
    buildOneSlice(*index);
    // The first of two products with a barcode, beyond what was built, takes a new one.
    const Product before = products[850];
    // The list is changed before replaced() is called, which is given only the position and the
    // old product. The old one must therefore be a copy taken beforehand.
    products[850].barcode = u"NEW-CODE"_s;
    products[850].nameAr = u"قمر الدين"_s;
    index->replaced(850, before);
    EXPECT_TRUE(index->isComplete());
    EXPECT_FALSE(index->hasDuplicateIds());
    // With 850 renamed, the barcode must now lead to its second holder, 880, and not to nothing.
    EXPECT_EQ(index->indexOfBarcode(u"LATE-CODE"_s), 880);
    EXPECT_EQ(index->indexOfBarcode(u"NEW-CODE"_s), 850);
    EXPECT_TRUE(index->matchesNameOrBarcode(850, u"قمر"_s));
    EXPECT_EQ(index->version(), 1u);
}

TEST(CatalogIndex, RepeatedIdsAreKnownOnceWhole) {
    QList<Product> products = test::searchableCatalog(600);
    products[590].id = products[3].id;
    const std::shared_ptr<CatalogIndex> index = CatalogIndex::following(products);
    // Asked before any explicit build; the repeat at 590 must not hide the first holder at 3.
    EXPECT_EQ(index->indexOfId(products[3].id), 3);
    index->complete();
    EXPECT_TRUE(index->hasDuplicateIds());
    EXPECT_EQ(index->indexOfId(products[3].id), 3);
}

}  // namespace
}  // namespace dovrel
