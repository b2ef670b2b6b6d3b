/*
 * Checks the sales and purchases report queries against rows seeded through the shared fixture.
 * Tests usually store a few rows, set filters, read a page and, in several cases, the figures for
 * the same filters, then compare ids in order and sums. Drafts are seeded next to recorded rows to
 * show that they stay out of both. Further tests cover paging by row key, a single customer's
 * sales and the arithmetic on rows and figures, some of it without a store.
 */
#include "features/reports/data/purchases_report_query.h"
#include "features/reports/data/sales_report_query.h"
#include "features/reports/reports_fixture.h"

#include <set>
#include <string>
#include <vector>

namespace dovrel::test {
namespace {

using SalesReportTest = ReportsStoreTest;

using Ids = std::vector<std::string>;

// Keeps the order of the rows, so comparing the result with an expected list checks the sorting as
// well as the selection. Works for any row type whose id is a QString.
template <typename Row>
Ids idsOf(const QList<Row>& rows) {
    Ids ids;
    for (const Row& r : rows) ids.push_back(r.id.toStdString());
    return ids;
}

TEST(ReportFiltersTest, LastMonthRunsFromThirtyDaysBackToTheDayOfNow) {
    const ReportFiltersState filters = lastMonthFilters(localTime(2026, 4, 19, 10, 0, 0));
    // Thirty days before 19 April: 19 days reach 31 March and 11 more reach 20 March. As both end
    // days count, the range spans 31 days.
    EXPECT_EQ(filters.from, QDate(2026, 3, 20));
    EXPECT_EQ(filters.to, QDate(2026, 4, 19));
    EXPECT_FALSE(filters.branchId);
    EXPECT_FALSE(filters.customerId);
    EXPECT_EQ(filters.query, QString());
}

// The range holds whole days: its first day from midnight, its last day to its very end.
TEST_F(SalesReportTest, DateBoundsTakeWholeDays) {
    addSale({.id = QStringLiteral("day-before-end"), .createdAt = QStringLiteral("2026-03-19T23:59:59.999")});
    addSale({.id = QStringLiteral("first-midnight"), .createdAt = QStringLiteral("2026-03-20T00:00:00.000")});
    addSale({.id = QStringLiteral("last-second"), .createdAt = QStringLiteral("2026-04-19T23:59:59.000")});
    // Half a second past the last whole second of the day; an upper bound that stopped at 23:59:59
    // would lose this sale.
    addSale({.id = QStringLiteral("last-fraction"), .createdAt = QStringLiteral("2026-04-19T23:59:59.500")});
    addSale({.id = QStringLiteral("next-midnight"), .createdAt = QStringLiteral("2026-04-20T00:00:00.000")});

    // Each unset side leaves the range open in that direction. In the "one day" case both bounds
    // are 20 April and the sale at exactly midnight still falls inside. Reversed bounds give an
    // empty report; they are not swapped.
    const struct {
        const char* name;
        std::optional<QDate> from, to;
        Ids expected;  // newest first
    } cases[] = {
        {"the default month", QDate(2026, 3, 20), QDate(2026, 4, 19),
         {"last-fraction", "last-second", "first-midnight"}},
        {"no lower bound", std::nullopt, QDate(2026, 3, 20), {"first-midnight", "day-before-end"}},
        {"no upper bound", QDate(2026, 4, 19), std::nullopt,
         {"next-midnight", "last-fraction", "last-second"}},
        {"one day", QDate(2026, 4, 20), QDate(2026, 4, 20), {"next-midnight"}},
        {"start after end", QDate(2026, 4, 19), QDate(2026, 3, 20), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFiltersState filters;
        filters.from = c.from;
        filters.to = c.to;
        // No row key means the first page, and the limit of 50 is far above the five seeded sales,
        // so one page holds every match.
        const SalesReportPage page = inStore(
            [&](SqliteDatabase& d) { return readSalesReportPage(d, filters, std::nullopt, 50); });
        EXPECT_EQ(idsOf(page.rows), c.expected);
        // The figures are read by a separate query, so their count is compared with the list to
        // show that both apply the same date bounds.
        const SalesReportFigures figures =
            inStore([&](SqliteDatabase& d) { return readSalesReportFigures(d, filters); });
        EXPECT_EQ(figures.count, static_cast<std::int64_t>(c.expected.size()));
    }
}

TEST_F(SalesReportTest, SearchBranchAndCustomerRestrictTheSales) {
    // Only the name is changed here; the customer id stays at the default cust-ali, which is why
    // the customer case below finds s1 together with s3.
    addSale({.id = QStringLiteral("s1"), .createdAt = QStringLiteral("2026-04-10T09:00:00.000"),
             .customerName = QStringLiteral("Hadi Store"), .type = QStringLiteral("delivery")});
    addSale({.id = QStringLiteral("s2"), .createdAt = QStringLiteral("2026-04-11T09:00:00.000"),
             .customerId = QStringLiteral("cust-sara"), .customerName = QStringLiteral("سارة"),
             .branchId = QStringLiteral("branch-east"), .type = QStringLiteral("dineIn"),
             .payment = QStringLiteral("Card")});
    addSale({.id = QStringLiteral("s3"), .createdAt = QStringLiteral("2026-04-12T09:00:00.000"),
             .type = QStringLiteral("delivery")});
    // This draft fits the "delivery", "-" and cust-ali cases and is newer than the other sales, so
    // it would head those lists if drafts were not left out.
    addSale({.id = QStringLiteral("held"), .createdAt = QStringLiteral("2026-04-12T10:00:00.000"),
             .type = QStringLiteral("delivery"), .draft = true});

    // Text is matched anywhere in a field, ignoring the case of Latin letters and the spaces
    // around the query. The last three cases aim at "Hadi Store": read as LIKE patterns,
    // hadi_store and h%e would both match it, and so would the backslash query if the backslash
    // merely escaped the space. An empty result shows that these characters are taken literally.
    const struct {
        const char* name;
        QString query;
        std::optional<QString> branch, customer;
        Ids expected;
    } cases[] = {
        {"spaces only do not restrict", QStringLiteral("   "), {}, {}, {"s3", "s2", "s1"}},
        {"a sale type finds every sale of it", QStringLiteral("delivery"), {}, {}, {"s3", "s1"}},
        {"the number, trimmed", QStringLiteral(" inv-s2 "), {}, {}, {"s2"}},
        {"the customer's name whatever its case", QStringLiteral("HADI"), {}, {}, {"s1"}},
        {"the payment method", QStringLiteral("card"), {}, {}, {"s2"}},
        {"a branch", {}, QStringLiteral("branch-east"), {}, {"s2"}},
        {"a customer", {}, {}, QStringLiteral("cust-ali"), {"s3", "s1"}},
        {"nothing matches", QStringLiteral("zzz"), {}, {}, {}},
        {"Arabic text as stored", QStringLiteral("سار"), {}, {}, {"s2"}},
        {"no letter: the dash of every number", QStringLiteral("-"), {}, {}, {"s3", "s2", "s1"}},
        {"an underscore is no wildcard", QStringLiteral("hadi_store"), {}, {}, {}},
        {"a percent sign is no wildcard", QStringLiteral("h%e"), {}, {}, {}},
        {"a backslash is no escape", QStringLiteral("hadi\\ store"), {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFiltersState filters;
        filters.query = c.query;
        filters.branchId = c.branch;
        filters.customerId = c.customer;
        const SalesReportPage page = inStore(
            [&](SqliteDatabase& d) { return readSalesReportPage(d, filters, std::nullopt, 50); });
        EXPECT_EQ(idsOf(page.rows), c.expected);
    }
}

TEST_F(SalesReportTest, FiguresSumTheRecordedSalesAndEstimateProfitFromTheGross) {
    addSale({.id = QStringLiteral("a"), .createdAt = QStringLiteral("2026-04-10T09:00:00.000"),
             .total = 900, .paid = 900, .subtotal = 1000, .discount = 150, .tax = 50, .gross = 1000});
    // The gross is 100 above the subtotal here, so the two sums differ (1400 and 1300) and a
    // profit worked out from the wrong one shows up: 65 % of 1300 would leave 355, not 290.
    addSale({.id = QStringLiteral("b"), .createdAt = QStringLiteral("2026-04-11T09:00:00.000"),
             .total = 300, .paid = 0, .subtotal = 300, .gross = 400});
    // A held draft counts nowhere.
    addSale({.id = QStringLiteral("held"), .createdAt = QStringLiteral("2026-04-11T10:00:00.000"),
             .total = 5000, .subtotal = 5000, .gross = 5000, .draft = true});

    const SalesReportFigures figures =
        inStore([&](SqliteDatabase& d) { return readSalesReportFigures(d, ReportFiltersState{}); });
    // Sale a gives 1000 - 150 + 50 = 900 and sale b 300, so the totals add up to 1200 and average
    // 600 over two sales.
    EXPECT_EQ(figures.count, 2);
    EXPECT_DOUBLE_EQ(figures.subtotalSum, 1300);
    EXPECT_DOUBLE_EQ(figures.discountSum, 150);
    EXPECT_DOUBLE_EQ(figures.taxSum, 50);
    EXPECT_DOUBLE_EQ(figures.totalSum, 1200);
    EXPECT_DOUBLE_EQ(figures.averageTotal(), 600);
    // The discount is already in the total: profit is the total less 65 % of the gross.
    EXPECT_DOUBLE_EQ(figures.estimatedProfit(), 1200 - 0.65 * 1400);

    ReportFiltersState none;
    // Starts after every seeded sale, so nothing matches. The average then has a count of zero to
    // divide by and must still come out as 0; a NaN would fail the comparison.
    none.from = QDate(2027, 1, 1);
    const SalesReportFigures empty =
        inStore([&](SqliteDatabase& d) { return readSalesReportFigures(d, none); });
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.totalSum, 0);
    EXPECT_EQ(empty.averageTotal(), 0);
    EXPECT_EQ(empty.estimatedProfit(), 0);
}

TEST_F(SalesReportTest, PagesWalkEverySaleOnceNewestFirstThroughEqualTimes) {
    // Three sales share each time, so a page boundary falls inside a time.
    for (int i = 0; i < 25; ++i) {
        // The index is padded to two digits so that ids sort as text in the order of their
        // numbers. Dividing by 3 puts s00 to s02 on 10 April and so on up to s24, which is alone
        // on 18 April.
        addSale({.id = QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0')),
                 .createdAt = QStringLiteral("2026-04-%1T09:00:00.000").arg(10 + i / 3)});
    }
    Ids seen;
    // Empty for the first page; afterwards it carries the key the previous page returned, and the
    // walk ends when a page returns none.
    std::optional<ReportRowKey> after;
    int pages = 0;
    do {
        const SalesReportPage page = inStore(
            [&](SqliteDatabase& d) { return readSalesReportPage(d, ReportFiltersState{}, after, 4); });
        EXPECT_LE(page.rows.size(), 4);
        const Ids ids = idsOf(page.rows);
        seen.insert(seen.end(), ids.begin(), ids.end());
        after = page.next;
        // The cap of 20 ends the loop even if the query kept returning a key, so such an error
        // fails the count below and does not hang the test.
        ++pages;
    } while (after && pages < 20);
    // Six pages of four and a last one with a single sale. An eighth would mean that the last page
    // still announced a successor.
    EXPECT_EQ(pages, 7);
    EXPECT_EQ(seen.size(), 25u);
    // Together with the size of 25 above, 25 distinct ids prove that no sale was repeated or
    // skipped at a page boundary.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 25u);
    EXPECT_EQ(seen.front(), "s24");
    // s00, s01 and s02 share the oldest time, so ending on s00 also fixes the order among equal
    // times: the later id comes first.
    EXPECT_EQ(seen.back(), "s00");
}

TEST_F(SalesReportTest, ACustomersSalesIgnoreTheReportFilters) {
    addSale({.id = QStringLiteral("old"), .createdAt = QStringLiteral("2025-01-10T09:00:00.000"),
             .total = 100});
    addSale({.id = QStringLiteral("new"), .createdAt = QStringLiteral("2026-04-10T09:00:00.000"),
             .total = 200, .branchId = QStringLiteral("branch-east")});
    addSale({.id = QStringLiteral("other"), .createdAt = QStringLiteral("2026-04-10T09:00:00.000"),
             .customerId = QStringLiteral("cust-sara")});
    addSale({.id = QStringLiteral("held"), .createdAt = QStringLiteral("2026-04-11T09:00:00.000"),
             .draft = true});
    // The query takes only a customer id. The sale from 2025 and the one from the other branch
    // both come back, while another customer's sale and the draft do not.
    const QList<SalesReportRow> sales =
        inStore([&](SqliteDatabase& d) { return readCustomerSales(d, QStringLiteral("cust-ali")); });
    // The parentheses around Ids keep the comma inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(idsOf(sales), (Ids{"new", "old"}));
}

TEST(SalesReportRowTest, RemainingIsNeverBelowZero) {
    SalesReportRow row;
    row.total = 100;
    row.paidAmount = 40;
    EXPECT_DOUBLE_EQ(row.remaining(), 60);
    // Paying 150 on a total of 100 would leave -50, which is cut off at 0.
    row.paidAmount = 150;
    EXPECT_DOUBLE_EQ(row.remaining(), 0);
}

using PurchasesReportTest = ReportsStoreTest;

TEST_F(PurchasesReportTest, FiltersSearchAndSums) {
    addPurchase({.id = QStringLiteral("p1"), .createdAt = QStringLiteral("2026-04-10T09:00:00.000"),
                 .total = 1000, .quantity = 7, .itemNames = QStringLiteral("شاي\nsugar")});
    addPurchase({.id = QStringLiteral("p2"), .createdAt = QStringLiteral("2026-04-11T09:00:00.000"),
                 .total = 500, .quantity = 3, .itemNames = QStringLiteral("قهوة"),
                 .supplierId = QStringLiteral("sup-hadi"), .supplierName = QStringLiteral("Hadi Co"),
                 .branchId = QStringLiteral("branch-east")});
    // The large total and quantity make a leaked draft obvious in the sums.
    addPurchase({.id = QStringLiteral("draft"), .createdAt = QStringLiteral("2026-04-12T09:00:00.000"),
                 .total = 9999, .quantity = 99, .itemNames = QStringLiteral("شاي"), .draft = true});

    // The sums follow the filter: p1 alone gives 1000 and 7 pieces, p2 alone 500 and 3, both 1500
    // and 10. With 10 April as the last day, p1 from 09:00 that morning still counts, which a
    // bound at that day's midnight would drop.
    const struct {
        const char* name;
        QString query;
        std::optional<QString> branch, supplier;
        std::optional<QDate> to;
        Ids expected;
        double total;
        std::int64_t quantity;
    } cases[] = {
        {"all, drafts left out", {}, {}, {}, {}, {"p2", "p1"}, 1500, 10},
        {"a line's product name", QStringLiteral("SUGAR"), {}, {}, {}, {"p1"}, 1000, 7},
        {"the supplier's name", QStringLiteral("hadi"), {}, {}, {}, {"p2"}, 500, 3},
        {"the number", QStringLiteral("pur-p1"), {}, {}, {}, {"p1"}, 1000, 7},
        {"spaces only", QStringLiteral("  "), {}, {}, {}, {"p2", "p1"}, 1500, 10},
        {"a branch", {}, QStringLiteral("branch-main"), {}, {}, {"p1"}, 1000, 7},
        {"a supplier", {}, {}, QStringLiteral("sup-hadi"), {}, {"p2"}, 500, 3},
        {"the last day is whole", {}, {}, {}, QDate(2026, 4, 10), {"p1"}, 1000, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFiltersState filters;
        filters.query = c.query;
        filters.branchId = c.branch;
        // The purchases report has no supplier field in its filters; the shared customerId carries
        // the supplier's id here.
        filters.customerId = c.supplier;
        filters.to = c.to;
        const PurchasesReportPage page = inStore(
            [&](SqliteDatabase& d) { return readPurchasesReportPage(d, filters, std::nullopt, 50); });
        EXPECT_EQ(idsOf(page.rows), c.expected);
        // Uses the same filters as the page, so a condition applied in only one of the two queries
        // makes the count or the sums disagree with the listed rows.
        const PurchasesReportFigures figures =
            inStore([&](SqliteDatabase& d) { return readPurchasesReportFigures(d, filters); });
        EXPECT_EQ(figures.count, static_cast<std::int64_t>(c.expected.size()));
        EXPECT_DOUBLE_EQ(figures.totalSum, c.total);
        EXPECT_EQ(figures.totalQuantity, c.quantity);
    }
}

}  // namespace
}  // namespace dovrel::test
