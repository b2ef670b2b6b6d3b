/*
 * Checks how stored sales, vouchers, purchases, deliveries and manual incomes turn into daily
 * income lines, totals and CSV rows. Most tests store movements through the fixture's helpers,
 * then read the same query twice: ids() or lines() for the single lines, figures() for the sums.
 * summarizeDailyIncome() then adds net, cost, profit and the branch list to those sums. One test
 * goes through the live providers instead, to see the summary follow a changed filter, setting or
 * movement.
 */
#include "features/daily_summary/daily_summary_fixture.h"

namespace dovrel::test {
namespace {

const QDate kDay(2026, 4, 19);

// Moments stay on 19 April, the day of kDay; tests that need another day call localTime
// themselves.
TimePoint at(int hour, int minute = 0, int second = 0, int micros = 0) {
    return localTime(2026, 4, 19, hour, minute, second, micros);
}

using DailyIncomeSummaryTest = DailySummaryStoreTest;

TEST_F(DailyIncomeSummaryTest, SalesGiveIncomeByTheCreditSwitchAndAlwaysCountInTheSalesFigures) {
    sale(u"cash"_s, at(9), karkh, 100, 100);
    sale(u"credit"_s, at(10), karkh, 80, 0);
    // Partly paid: it counts 20 by paid amount and 50 by total. That gives 100 + 20 = 120 with
    // credit off and 100 + 80 + 50 = 230 with it on. The unpaid credit sale has no line at all
    // while credit is off.
    sale(u"part"_s, at(11), rusafa, 50, 20);
    sale(u"held"_s, at(12), karkh, 999, 999, 0, 1, 0, true);

    struct Case {
        const char* name;
        bool pos;
        bool credit;
        QStringList ids;
        double income;
    } cases[] = {
        {"paid amounts", true, false,
         {u"income-sale-part"_s, u"income-sale-cash"_s}, 120},
        {"credit at its total", true, true,
         {u"income-sale-part"_s, u"income-sale-credit"_s, u"income-sale-cash"_s}, 230},
        {"counter sales left out", false, true, {}, 0},
    };
    for (const Case& c : cases) {
        DailyIncomeQuery q = day(kDay);
        q.includePosSales = c.pos;
        q.includeCreditSales = c.credit;
        EXPECT_EQ(ids(q), c.ids) << c.name;
        const DailyIncomeFigures f = figures(q);
        EXPECT_DOUBLE_EQ(f.totalIncome, c.income) << c.name;
        // The held draft is in none of them.
        EXPECT_EQ(f.invoiceCount, 3) << c.name;
        // The sales figures use totals whatever the switches say, so they stay at 230 even in the
        // row where counter sales give no income.
        EXPECT_DOUBLE_EQ(f.salesTotal, 230) << c.name;
        EXPECT_EQ(f.branches.value(karkh).salesCount, 2) << c.name;
        EXPECT_EQ(f.branches.value(rusafa).salesCount, 1) << c.name;
    }
}

TEST_F(DailyIncomeSummaryTest, EveryKindOfMovementBecomesItsLineNewestFirst) {
    sale(u"s1"_s, at(9), karkh, 100, 100);
    manualIncome(at(10), rusafa, 40);
    delivery(u"d1"_s, at(11), karkh, 25);
    voucher(u"r1"_s, VoucherType::receipt, at(12), karkh, 30);
    voucher(u"p1"_s, VoucherType::payment, at(13), rusafa, 15);
    // A journal entry is neither income nor expense: its 500 must show up in no line and no total
    // below.
    voucher(u"j1"_s, VoucherType::journal, at(14), rusafa, 500);
    // The purchase names a branch that is not in the branch list, so its line carries the text for
    // an unknown branch instead of a name.
    writeOnADroppedBranch(*container, u"branch-gone"_s,
                          [&] { purchase(u"purchase-1"_s, at(15), u"branch-gone"_s, 60); });

    const QList<DailyIncomeRecord> shown = lines(day(kDay));
    // Fatal on purpose of the loop below, which indexes six lines and may not run past the end of
    // the list.
    ASSERT_EQ(shown.size(), 6);
    struct Expected {
        QString id;
        DailyIncomeSourceType source;
        QString reference;
        QString title;
        double amount;
        bool income;
        QString details;
        QString branch;
    } expected[] = {
        {u"expense-purchase-purchase-1"_s, DailyIncomeSourceType::purchase, u"PUR-purchase-1"_s,
         u"مشتريات"_s, 60, false, u"مورد بغداد"_s, u"فرع غير معروف"_s},
        {u"expense-voucher-p1"_s, DailyIncomeSourceType::paymentVoucher, u"V-p1"_s, u"سند صرف"_s,
         15, false, u"بيان p1"_s, u"الرصافة"_s},
        {u"income-voucher-r1"_s, DailyIncomeSourceType::receiptVoucher, u"V-r1"_s, u"سند قبض"_s,
         30, true, u"بيان r1"_s, u"الكرخ"_s},
        {u"quick-delivery-d1"_s, DailyIncomeSourceType::quickDelivery, u"d1"_s, u"توصيل سريع"_s,
         25, true, u"علي - حسن"_s, u"الكرخ"_s},
        {u"manual-income-1"_s, DailyIncomeSourceType::manualIncome, u"وارد يدوي"_s, u"إيجار"_s, 40,
         true, QString(), u"الرصافة"_s},
        {u"income-sale-s1"_s, DailyIncomeSourceType::sale, u"INV-s1"_s, u"مبيعات نقطة البيع"_s,
         100, true, u"زبون s1"_s, u"الكرخ"_s},
    };
    for (int i = 0; i < 6; ++i) {
        const DailyIncomeRecord& r = shown.at(i);
        const Expected& e = expected[i];
        EXPECT_EQ(r.id, e.id) << i;
        EXPECT_EQ(r.source, e.source) << i;
        EXPECT_EQ(r.reference, e.reference) << i;
        EXPECT_EQ(r.title, e.title) << i;
        EXPECT_DOUBLE_EQ(r.amount, e.amount) << i;
        EXPECT_EQ(r.isIncome, e.income) << i;
        // Details are optional; the manual income is expected with none, and value_or lets absent
        // and empty compare alike.
        EXPECT_EQ(r.details.value_or(QString()), e.details) << i;
        EXPECT_EQ(r.branchName, e.branch) << i;
    }

    const DailyIncomeFigures f = figures(day(kDay));
    // 100 from the sale, 40 manual, 25 delivery and 30 receipt make 195; the payment of 15 and the
    // purchase of 60 make 75.
    EXPECT_DOUBLE_EQ(f.totalIncome, 195);
    EXPECT_DOUBLE_EQ(f.totalExpense, 75);
    // A branch that is not in the list counts in the totals only.
    DailyIncomeFiltersState filters = DailyIncomeFiltersState::initial(kDay);
    const DailyIncomeSummary s =
        summarizeDailyIncome(f, container->read(branchesProvider).state(), filters);
    EXPECT_DOUBLE_EQ(s.netIncome, 120);
    QStringList order;
    for (const DailyIncomeBranchSummary& b : s.branches) {
        if (b.branchName == u"الكرخ"_s) {
            // The sale, the delivery and the receipt: 100 + 25 + 30.
            EXPECT_DOUBLE_EQ(b.income, 155);
            EXPECT_DOUBLE_EQ(b.expense, 0);
            EXPECT_EQ(b.salesCount, 1);
        }
        if (b.branchName == u"الرصافة"_s) {
            // Manual income of 40 less the payment of 15. The journal's 500 is on this branch too
            // and must not move it.
            EXPECT_DOUBLE_EQ(b.net, 25);
        }
        order << b.branchName;
    }
    // Positions are compared rather than the whole list, so other branches in the summary do not
    // disturb the test.
    EXPECT_LT(order.indexOf(u"الكرخ"_s), order.indexOf(u"الرصافة"_s));
    EXPECT_FALSE(order.contains(u"فرع غير معروف"_s));
}

TEST_F(DailyIncomeSummaryTest, TheSwitchesSourceAndBranchNarrowTheLinesButNotTheSalesFigures) {
    // Two units at 55 are 110 gross, less the discount of 10, which matches the total of 100.
    sale(u"s1"_s, at(9), karkh, 100, 100, 10, 2, 55);
    voucher(u"r1"_s, VoucherType::receipt, at(12), rusafa, 30);
    voucher(u"p1"_s, VoucherType::payment, at(13), karkh, 15);
    purchase(u"purchase-1"_s, at(15), karkh, 60);

    struct Case {
        const char* name;
        bool expenses;
        std::optional<DailyIncomeSourceType> source;
        std::optional<QString> branch;
        QStringList ids;
        double income;
        double expense;
    } cases[] = {
        {"expenses left out", false, {}, {}, {u"income-voucher-r1"_s, u"income-sale-s1"_s}, 130, 0},
        {"purchases while expenses are left out", false, DailyIncomeSourceType::purchase, {}, {}, 0,
         0},
        {"purchases only", true, DailyIncomeSourceType::purchase, {},
         {u"expense-purchase-purchase-1"_s}, 0, 60},
        {"one branch", true, {}, rusafa, {u"income-voucher-r1"_s}, 30, 0},
    };
    for (const Case& c : cases) {
        DailyIncomeQuery q = day(kDay);
        // The expense switch wins over the source filter: asking for purchases while expenses are
        // left out gives no line and a zero total, not the purchase of 60.
        q.includeExpenses = c.expenses;
        q.sourceType = c.source;
        q.branchId = c.branch;
        EXPECT_EQ(ids(q), c.ids) << c.name;
        const DailyIncomeFigures f = figures(q);
        EXPECT_DOUBLE_EQ(f.totalIncome, c.income) << c.name;
        EXPECT_DOUBLE_EQ(f.totalExpense, c.expense) << c.name;
        // Sales figures are compared just for the rows without a branch. There they hold at 100
        // even when the source filter leaves a purchase as the sole line.
        if (!c.branch) {
            EXPECT_DOUBLE_EQ(f.salesTotal, 100) << c.name;
            EXPECT_DOUBLE_EQ(f.discountTotal, 10) << c.name;
            EXPECT_EQ(f.invoiceCount, 1) << c.name;
        }
    }
}

TEST_F(DailyIncomeSummaryTest, CostIsTheSharedShareOfTheGrossAndProfitDeductsNoDiscountTwice) {
    // Two units at 10, sold for 18 after a discount of 2.
    sale(u"s1"_s, at(9), karkh, 18, 18, 2, 2, 10);
    const DailyIncomeFigures f = figures(day(kDay));
    const DailyIncomeSummary s = summarizeDailyIncome(
        f, container->read(branchesProvider).state(), DailyIncomeFiltersState::initial(kDay));
    // 13 is 65 percent of the gross 20. Taken from the discounted 18 it would be 11.7.
    EXPECT_DOUBLE_EQ(s.estimatedCost, 13);
    EXPECT_DOUBLE_EQ(s.salesTotal, 18);
    EXPECT_DOUBLE_EQ(s.discountTotal, 2);
    // 18 - 13. The sales total is already net of the discount, so taking the 2 off again would
    // wrongly give 3.
    EXPECT_DOUBLE_EQ(s.estimatedProfit, 5);
}

TEST_F(DailyIncomeSummaryTest, APeriodHoldsItsWholeFirstAndLastDays) {
    // The amounts 1, 2, 4 and 8 make each possible sum unique, so a wrong total tells which sales
    // slipped in or out.
    sale(u"before"_s, localTime(2026, 4, 18, 23, 59, 59, 999999), karkh, 1, 1);
    sale(u"first"_s, localTime(2026, 4, 19, 0, 0, 0), karkh, 2, 2);
    // Half a second past 23:59:59: a period that ended at that whole second would lose this sale.
    sale(u"last"_s, localTime(2026, 4, 20, 23, 59, 59, 500000), karkh, 4, 4);
    sale(u"after"_s, localTime(2026, 4, 21, 0, 0, 0), karkh, 8, 8);
    DailyIncomeQuery q = day(kDay);
    q.to = QDate(2026, 4, 20);
    EXPECT_EQ(ids(q), (QStringList{u"income-sale-last"_s, u"income-sale-first"_s}));
    EXPECT_DOUBLE_EQ(figures(q).salesTotal, 6);

    // A reversed period is empty; the days are not swapped.
    q.from = QDate(2026, 4, 20);
    q.to = QDate(2026, 4, 19);
    EXPECT_TRUE(ids(q).isEmpty());
    EXPECT_EQ(figures(q).invoiceCount, 0);
}

TEST_F(DailyIncomeSummaryTest, LinesOfTheSameMomentArePagedWithoutLossOrRepeat) {
    // With equal times the page cursor needs more than the time to tell lines apart. lines() reads
    // two at a time, so seven lines cross three page joins.
    for (int i = 0; i < 7; ++i) sale(u"s%1"_s.arg(i), at(9), karkh, 10 + i, 10 + i);
    const QStringList shown = ids(day(kDay));
    EXPECT_EQ(shown.size(), 7);
    // The size above catches a lost line, the set catches one that came twice.
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), 7);
}

TEST_F(DailyIncomeSummaryTest, ManualIncomeIsStoredAndNumberedAfterWhatIsStored) {
    manualIncome(at(9), karkh, 10);
    manualIncome(at(10), karkh, 20);
    restart();
    // Numbering has to go on from the stored entries: starting again at 1 after a restart would
    // give a new entry an id already in use.
    EXPECT_EQ(container->read(manualIncomeEntriesProvider).nextId(), u"manual-income-3"_s);
    EXPECT_EQ(ids(day(kDay)), (QStringList{u"manual-income-2"_s, u"manual-income-1"_s}));
}

TEST_F(DailyIncomeSummaryTest, TheSummaryFollowsTheFilterSettingsAndNewMovements) {
    auto& filters = container->read(dailyIncomeFiltersProvider);
    auto& summary = container->read(dailyIncomeSummaryProvider);
    // The clock's day, daily.
    EXPECT_EQ(summary.state().query.from, kDay);
    EXPECT_EQ(summary.state().summary.periodLabel, u"يومي"_s);
    delivery(u"d1"_s, at(9), karkh, 25);
    EXPECT_DOUBLE_EQ(summary.state().summary.totalIncome, 25);
    // Earlier in the same month but not on the chosen day, so the daily total stays at 25 until
    // the period changes.
    manualIncome(localTime(2026, 4, 2, 9), karkh, 40);
    EXPECT_DOUBLE_EQ(summary.state().summary.totalIncome, 25);

    // A changed copy is set back whole, which keeps the anchor day. The month around it is 1 to 30
    // April, and 25 + 40 gives 65.
    DailyIncomeFiltersState monthly = filters.state();
    monthly.period = DailyIncomePeriod::monthly;
    filters.set(monthly);
    EXPECT_DOUBLE_EQ(summary.state().summary.totalIncome, 65);
    EXPECT_EQ(summary.state().summary.periodLabel, u"شهري"_s);

    // The setting has to reach the query without the filters being touched.
    ASSERT_TRUE(container->read(operationalSettingsProvider).update({.includePosSalesInDailyIncome = false}));
    EXPECT_FALSE(summary.state().query.includePosSales);
}

TEST_F(DailyIncomeSummaryTest, CsvRowsWriteWholeAmountsRoundedHalfAwayFromZero) {
    DailyIncomeRecord r;
    r.date = at(14, 5);
    r.branchName = u"الكرخ"_s;
    r.source = DailyIncomeSourceType::paymentVoucher;
    r.reference = u"PAY-1"_s;
    r.title = u"سند صرف"_s;
    r.details = u"كهرباء"_s;
    r.isIncome = false;
    // Both halves are picked to tell the rounding apart: rounding half to even would give 1234 and
    // -2.
    for (const auto& [amount, text] : {std::pair{1234.5, u"1235"_s}, std::pair{99.4, u"99"_s},
                                       std::pair{-2.5, u"-3"_s}}) {
        r.amount = amount;
        // The payment voucher's source label and the title set above happen to be the same text,
        // so it stands in two columns. The details are not written.
        EXPECT_EQ(dailyIncomeCsvRow(r, 0),
                  (QStringList{u"2026/04/19 14:05"_s, u"الكرخ"_s, u"سند صرف"_s, u"PAY-1"_s,
                               u"سند صرف"_s, text, u"مصروف"_s}));
    }
}

}  // namespace
}  // namespace dovrel::test
