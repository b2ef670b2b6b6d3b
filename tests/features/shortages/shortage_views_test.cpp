/*
 * Checks which shortage entries the list and the period report show, and how they are summed.
 * Seven entries are added with creation times on the edges of days, weeks and months; the tests
 * then change the period or the filters and compare the ids that come back. The list follows the
 * filters alone, while the report follows both filters and period. Results come newest added
 * first, so e7 leads although the dates run otherwise.
 */
#include "features/products/application/products_providers.h"
#include "features/products/catalog_fixture.h"
#include "features/shortages/shortages_fixture.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::shortage;

// The clock stands on Sunday 2026-04-19 10:30; that week began on Monday the 13th.
class ShortageViewsTest : public test::ShortagesTest {
protected:
    void SetUp() override {
        test::listShopBranches(*container);
        Product juice = test::item(u"p-1"_s, u"عصير"_s, 5);
        juice.barcode = u"6291001"_s;
        container->read(productCatalogProvider).createProduct(juice, u"branch-main"_s);

        // The only entry tied to a product and a supplier, so searches by barcode or supplier must
        // find it and no other.
        ShortageEntry e1 = shortage(u"e1"_s, u"SHR-20260419-0001"_s, u"سكر"_s, 1,
                                    localTime(2026, 4, 19, 9));
        e1.productId = u"p-1"_s;
        e1.isManualItem = false;
        e1.supplierId = u"sup-1"_s;
        e1.supplierName = u"مورد بغداد"_s;
        // Half a second before midnight on Saturday the 18th: a day range that ended at 23:59:59
        // would lose it.
        ShortageEntry e2 = shortage(u"e2"_s, u"SHR-20260418-0002"_s, u"رز"_s, 2,
                                    localTime(2026, 4, 18, 23, 59, 59, 500000),
                                    ShortageStatus::cancelled);
        e2.branchId = u"branch-mansour"_s;
        // The quantities are powers of two, so a sum tells which entries went into it. e3 stands
        // on the first instant of the week and e4 one microsecond before it; e5 opens April and e6
        // is in the last second of March; e7 is of tomorrow.
        const QList<ShortageEntry> entries = {
            e1,
            e2,
            shortage(u"e3"_s, u"SHR-20260413-0003"_s, u"ملح"_s, 4, localTime(2026, 4, 13),
                     ShortageStatus::completed),
            shortage(u"e4"_s, u"SHR-20260412-0004"_s, u"شاي"_s, 8,
                     localTime(2026, 4, 12, 23, 59, 59, 999999)),
            shortage(u"e5"_s, u"SHR-20260401-0005"_s, u"قهوة"_s, 16, localTime(2026, 4, 1),
                     ShortageStatus::preparing),
            shortage(u"e6"_s, u"SHR-20260331-0006"_s, u"حليب"_s, 32,
                     localTime(2026, 3, 31, 23, 59, 59)),
            shortage(u"e7"_s, u"SHR-20260420-0007"_s, u"خبز"_s, 64, localTime(2026, 4, 20)),
        };
        for (const ShortageEntry& e : entries) ASSERT_TRUE(shortages().addEntry(e));
    }

    void setPeriod(ShortageReportPeriod period, std::optional<QDate> from = {},
                   std::optional<QDate> to = {}) {
        // Replaces the whole state, so dates from an earlier call do not linger.
        report().replace({period, from, to});
    }
};

// The dates are given for custom periods only; the other periods are counted from the clock's day.
struct PeriodCase {
    const char* name;
    ShortageReportPeriod period;
    std::optional<QDate> from;
    std::optional<QDate> to;
    QStringList reported;  // newest added first
};

// Both end days belong to a custom period: from the 12th to the 18th takes e4, in the last
// microsecond of the 12th, and e2, half a second before the 18th ends. A missing date stands for
// today, so an end on the 18th without a start begins on the 19th and takes nothing. A start after
// the end is an empty period, not a swapped one.
TEST_F(ShortageViewsTest, EachPeriodTakesItsWholeDays) {
    const QList<PeriodCase> cases = {
        {"today", ShortageReportPeriod::daily, {}, {}, {u"e1"_s}},
        {"Monday to Sunday", ShortageReportPeriod::weekly, {}, {}, {u"e3"_s, u"e2"_s, u"e1"_s}},
        {"the month, its days to come included",
         ShortageReportPeriod::monthly,
         {},
         {},
         {u"e7"_s, u"e5"_s, u"e4"_s, u"e3"_s, u"e2"_s, u"e1"_s}},
        {"custom without dates is today", ShortageReportPeriod::custom, {}, {}, {u"e1"_s}},
        // The last day counts whole, its last half second included.
        {"custom days",
         ShortageReportPeriod::custom,
         QDate(2026, 4, 12),
         QDate(2026, 4, 18),
         {u"e4"_s, u"e3"_s, u"e2"_s}},
        {"custom across a month end",
         ShortageReportPeriod::custom,
         QDate(2026, 3, 31),
         QDate(2026, 4, 1),
         {u"e6"_s, u"e5"_s}},
        {"an end before today and no start", ShortageReportPeriod::custom, {}, QDate(2026, 4, 18),
         {}},
        {"a start after the end",
         ShortageReportPeriod::custom,
         QDate(2026, 4, 19),
         QDate(2026, 4, 13),
         {}},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        setPeriod(c.period, c.from, c.to);
        EXPECT_EQ(reported(), c.reported);
        // The summary has to agree with the rows for the same period.
        EXPECT_EQ(views().reportSummary().totalEntries, c.reported.size());
        // The list ignores the period.
        EXPECT_EQ(listed().size(), 7);
    }
}

TEST_F(ShortageViewsTest, TheSummaryCountsQuantitiesAndStatusesInSql) {
    setPeriod(ShortageReportPeriod::monthly);
    const ShortageReportSummary month = views().reportSummary();
    // The month leaves out e6 alone, so the sum is 127 - 32 = 95. New entries are e1, e4 and e7;
    // completed, preparing and cancelled have one each.
    EXPECT_EQ(month, (ShortageReportSummary{6, 1 + 2 + 4 + 8 + 16 + 64, 3, 1, 1, 1}));
    const ShortageReportSummary all = views().listSummary();
    EXPECT_EQ(all, (ShortageReportSummary{7, 127, 4, 1, 1, 1}));
}

// The filters are the search text, the branch, the status and the supplier; an empty one lets
// everything through.
struct FilterCase {
    const char* name;
    ShortageFiltersState filters;
    QStringList listed;
    QStringList reportedThisWeek;
};

TEST_F(ShortageViewsTest, FiltersApplyToTheListAndTheReportAlike) {
    const QStringList all = {u"e7"_s, u"e6"_s, u"e5"_s, u"e4"_s, u"e3"_s, u"e2"_s, u"e1"_s};
    const QStringList week = {u"e3"_s, u"e2"_s, u"e1"_s};
    // The search ignores case and takes a text of blanks as no search. 1001 is the end of barcode
    // 6291001, which sits on the product and not on the entry, so e1 is found through its product
    // id.
    const QList<FilterCase> cases = {
        {"number in lower case", {u"shr-2026"_s, {}, {}, {}}, all, week},
        {"blanks only", {u"   "_s, {}, {}, {}}, all, week},
        {"item name", {u"رز"_s, {}, {}, {}}, {u"e2"_s}, {u"e2"_s}},
        // The report's search leaves the supplier's name out.
        {"supplier name", {u"بغداد"_s, {}, {}, {}}, {u"e1"_s}, {}},
        {"part of a linked product's barcode", {u"1001"_s, {}, {}, {}}, {u"e1"_s}, {u"e1"_s}},
        {"branch", {{}, u"branch-mansour"_s, {}, {}}, {u"e2"_s}, {u"e2"_s}},
        {"status", {{}, {}, ShortageStatus::cancelled, {}}, {u"e2"_s}, {u"e2"_s}},
        {"supplier", {{}, {}, {}, u"sup-1"_s}, {u"e1"_s}, {u"e1"_s}},
        {"nothing passes", {u"zzz"_s, {}, {}, {}}, {}, {}},
    };
    // Set once for all the cases, because changing the filters leaves the period alone. The report
    // is thus the filtered entries of the week: e1, e2 and e3 at most.
    setPeriod(ShortageReportPeriod::weekly);
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        setFilters(c.filters);
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(reported(), c.reportedThisWeek);
        EXPECT_EQ(views().listSummary().totalEntries, c.listed.size());
    }
}

// One change each in the store, the filters and the period has to give exactly one signal each,
// hence 3 and not more.
TEST_F(ShortageViewsTest, ViewsFollowTheStoreFiltersAndPeriod) {
    int changes = 0;
    QObject::connect(&views(), &Controller::changed, [&] { ++changes; });
    ASSERT_TRUE(shortages().updateStatus(u"e1"_s, ShortageStatus::completed));
    setFilters({u"سكر"_s, {}, {}, {}});
    setPeriod(ShortageReportPeriod::weekly);
    EXPECT_EQ(changes, 3);
    // The week holds two completed entries, e1 and e3, and the search for e1's item name leaves
    // one. The result is 1 only if all three changes reached the view.
    EXPECT_EQ(views().reportSummary().completedCount, 1);
}

}  // namespace
}  // namespace dovrel
