/*
 * Checks the previous-invoices queries and name lookups without a screen. Sales are written
 * through the fixture, then filtered, summed and paged, and the results are compared with
 * hand-worked lists and figures. Drafts are written beside recorded sales to prove that they stay
 * out of both lists and sums. The last test needs no store and feeds the name helpers plain
 * objects.
 */
#include "features/previous_invoices/previous_invoices_fixture.h"

namespace dovrel::test {
namespace {

TEST_F(PreviousInvoicesTest, FiltersFindSalesByNumberNamesBranchTypeAndWholeDays) {
    sale(u"a"_s, localTime(2026, 4, 17, 9), u"branch-main"_s, 10, 10);
    // Its customer is known by a newer name than the one stored on the sale.
    sale(u"b"_s, localTime(2026, 4, 18, 0, 0, 0), u"branch-karkh"_s, 20, 20, SaleType::delivery,
         u"c-1"_s, u"مريم القديمة"_s);
    // Its customer and its branch are gone: the stored name and the branch id are all it has.
    writeOnADroppedBranch(*container, u"branch-closed"_s, [&] {
        // Half a second before midnight, while sale b sits exactly at 00:00:00. The one-day filter
        // must return both, so its range has to cover the day from the first instant to the last
        // fraction of a second.
        sale(u"c"_s, localTime(2026, 4, 18, 23, 59, 59, 500000), u"branch-closed"_s, 30, 0,
             SaleType::dineIn, u"c-deleted"_s, u"خالد"_s);
    });
    // A draft on the filtered day and on the main branch: it would show up in several cases below
    // if drafts were not left out.
    sale(u"held"_s, localTime(2026, 4, 18, 12), u"branch-main"_s, 99, 0, SaleType::cash,
         std::nullopt, u"زبون نقدي"_s, true);

    const QDate day(2026, 4, 18);
    struct Case {
        const char* name;
        PreviousInvoicesFilter filter;
        QStringList ids;
    } cases[] = {
        {"everything, newest first", {}, {u"c"_s, u"b"_s, u"a"_s}},
        {"number, any case", {.search = u" inv-A "_s}, {u"a"_s}},
        {"current customer name", {.search = u"الحالية"_s}, {u"b"_s}},
        {"old name of a known customer", {.search = u"القديمة"_s}, {}},
        {"stored name of a deleted customer", {.search = u"خالد"_s}, {u"c"_s}},
        {"branch name", {.search = u"الكرخ"_s}, {u"b"_s}},
        {"a branch that is gone is not found by a name", {.search = u"branch-closed"_s}, {}},
        {"branch", {.branchId = u"branch-main"_s}, {u"a"_s}},
        {"type", {.type = SaleType::dineIn}, {u"c"_s}},
        {"one whole day", {.from = day, .to = day}, {u"c"_s, u"b"_s}},
        {"from after to", {.from = day, .to = day.addDays(-1)}, {}},
    };
    // The ids are compared as ordered lists, so a wrong sort order fails as well as a wrong match.
    for (const Case& c : cases) EXPECT_EQ(shown(c.filter), c.ids) << c.name;
}

TEST_F(PreviousInvoicesTest, FiguresCountRecordedSalesAndWhatIsStillOwed) {
    sale(u"paid"_s, localTime(2026, 4, 18, 9), u"branch-main"_s, 100, 100);
    // Overpaid by 30. This must count as nothing owed and must not lower what other sales owe.
    sale(u"over"_s, localTime(2026, 4, 18, 10), u"branch-main"_s, 50, 80);
    sale(u"owed"_s, localTime(2026, 4, 18, 11), u"branch-karkh"_s, 70, 20);
    sale(u"held"_s, localTime(2026, 4, 18, 12), u"branch-main"_s, 999, 0, SaleType::cash,
         std::nullopt, u"زبون نقدي"_s, true);

    // Count, total, paid and remaining: 100 + 50 + 70 = 220, 100 + 80 + 20 = 200, and 50 from the
    // one sale still owed. Subtracting the sums would give 20, so the remainder has to be taken
    // sale by sale.
    EXPECT_EQ(previousInvoiceFigures(*container, {}), (PreviousInvoiceFigures{3, 220, 200, 50}));
    EXPECT_EQ(previousInvoiceFigures(*container, {.branchId = u"branch-main"_s}),
              (PreviousInvoiceFigures{2, 150, 180, 0}));
    EXPECT_EQ(previousInvoiceFigures(*container, {.search = u"لا أحد"_s}), PreviousInvoiceFigures{});
}

// Nine sales share one moment, and a page of 4 ends in the middle of them. A cursor that held the
// time alone would skip or repeat some, so it needs something more to tell them apart.
TEST_F(PreviousInvoicesTest, PagesCoverEverySaleOnceEvenAtTheSameMoment) {
    for (int i = 0; i < 9; ++i) sale(u"s%1"_s.arg(i), localTime(2026, 4, 18, 9), u"branch-main"_s, 1, 1);
    sale(u"newer"_s, localTime(2026, 4, 18, 10), u"branch-main"_s, 1, 1);
    const QStringList ids = shown({}, 4);
    ASSERT_EQ(ids.size(), 10);
    EXPECT_EQ(ids.first(), u"newer"_s);
    // Ten ids and ten distinct ids together mean that none was lost and none came twice.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 10);
}

// The item's id and the catalog's may differ by the "prod-" prefix: "prod-12" finds the product
// stored as "12", while "prod-7" matches as it stands. An id the catalog lacks, such as "prod-99",
// keeps the name saved on the item.
TEST(PreviousInvoiceNamesTest, ProductsAreNamedFromTheCatalogWithOrWithoutTheirPrefix) {
    Product twelve;
    twelve.id = u"12"_s;
    twelve.nameAr = u"سكر"_s;
    twelve.nameEn = u"Sugar"_s;
    Product full;
    full.id = u"prod-7"_s;
    full.nameAr = u"شاي"_s;
    const QList<Product> products{twelve, full};
    struct Case {
        QString productId;
        QString language;
        QString name;
    } cases[] = {
        {u"prod-12"_s, u"ar"_s, u"سكر"_s},
        {u"12"_s, u"en"_s, u"Sugar"_s},
        {u"prod-7"_s, u"ar"_s, u"شاي"_s},
        {u"prod-99"_s, u"ar"_s, u"كما حفظ"_s},
    };
    for (const Case& c : cases) {
        SaleItem item;
        item.productId = c.productId;
        item.productName = u"كما حفظ"_s;
        EXPECT_EQ(resolveProductName(item, products, c.language), c.name) << c.productId.toStdString();
    }

    Sale sale;
    sale.customerId = u"c-1"_s;
    sale.customerName = u"قديم"_s;
    Customer first;
    first.id = u"c-1"_s;
    first.name = u"الأول"_s;
    // The copy keeps the id c-1, so the map is built from a duplicate and the first customer has
    // to win.
    Customer second = first;
    second.name = u"الثاني"_s;
    const auto names = customerNames({first, second});
    EXPECT_EQ(resolveCustomerName(sale, names), u"الأول"_s);
    // An id without a known customer falls back to the name stored on the sale.
    sale.customerId = u"c-9"_s;
    EXPECT_EQ(resolveCustomerName(sale, names), u"قديم"_s);
}

}  // namespace
}  // namespace dovrel::test
