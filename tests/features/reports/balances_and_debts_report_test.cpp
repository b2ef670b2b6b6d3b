/*
 * Checks the figures behind the product balances and customer debts reports, together with the
 * input rules for settling a debt and editing a stock. The fixtures write products, movements,
 * customers, sales and payments into a real store, and the tests compare ordered ids and sums from
 * the report readers with values worked out by hand. The rule tests need no store and run tables
 * of inputs through one function each. The last test builds an older purchases table and checks
 * that addReportColumns fills it from the stored JSON.
 */
#include "core/database/operational_schema.h"
#include "features/reports/application/report_reading.h"
#include "features/reports/application/reports_providers.h"
#include "features/reports/application/stock_adjustment.h"
#include "features/reports/data/product_balances_query.h"
#include "features/reports/domain/customer_debt_rules.h"
#include "features/reports/domain/settlement_check.h"
#include "features/reports/domain/stock_edit_check.h"
#include "features/reports/reports_fixture.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace dovrel::test {
namespace {

using Ids = std::vector<std::string>;

// Gives the ids in row order as standard strings, so one comparison checks both which rows came
// and how they were sorted, and a failure prints readable ids.
Ids productIds(const QList<ProductBalanceRow>& rows) {
    Ids ids;
    for (const ProductBalanceRow& r : rows) ids.push_back(r.productId.toStdString());
    return ids;
}

// Three products whose own and branch stocks sort differently. In branch-main tea has 6, milk
// falls back to its own 5 and rice has -1, while their own stocks are 40, 5 and 50. The expected
// orders and sums in the tests below start from these numbers.
class ProductBalancesTest : public ReportsStoreTest {
protected:
    ProductBalancesTest() {
        addCategory(QStringLiteral("cat-drinks"), QStringLiteral("مشروبات"));
        addProduct({.id = QStringLiteral("tea"), .stock = 40, .branchStock = 6,
                    .nameAr = QStringLiteral("شاي"), .nameEn = QStringLiteral("Black Tea"),
                    .barcode = QStringLiteral("AB123"), .sku = QStringLiteral("TEA-1"), .cost = 2});
        addProduct({.id = QStringLiteral("milk"), .stock = 5, .nameAr = QStringLiteral("حليب"),
                    .barcode = QStringLiteral("999"), .cost = 3});
        addProduct({.id = QStringLiteral("rice"), .stock = 50, .branchStock = -1,
                    .nameAr = QStringLiteral("رز"), .categoryId = QStringLiteral("cat-gone"),
                    .cost = 10});
        // The two branches get different counts, so a count taken over both, which would be 5,
        // cannot pass for the count of one.
        addMovements(QStringLiteral("tea"), QStringLiteral("branch-main"), 3);
        addMovements(QStringLiteral("tea"), QStringLiteral("branch-east"), 2);
    }

    // Reads from the start with a limit of 50, well above the number of products in these tests,
    // so paging does not cut the rows short.
    ProductBalancesPage page(const ProductBalancesQuery& q) {
        return inStore([&](SqliteDatabase& d) { return readProductBalancesPage(d, q, std::nullopt, 50); });
    }
};

TEST_F(ProductBalancesTest, RowsCarryTheBranchStockLowestFirstWithMovementsOfThatBranch) {
    const ProductBalancesPage p = page({QStringLiteral("branch-main"), {}, false, false});
    // The branch stocks -1, 5 and 6 give this order. Sorting by the products' own stocks would put
    // milk first and rice last.
    EXPECT_EQ(productIds(p.rows), (Ids{"rice", "milk", "tea"}));
    ASSERT_EQ(p.rows.size(), 3);
    const ProductBalanceRow& rice = p.rows[0];
    EXPECT_EQ(rice.stock, -1);
    EXPECT_TRUE(rice.isLow());
    EXPECT_TRUE(rice.isNegative());
    EXPECT_EQ(rice.categoryName, QStringLiteral("cat-gone"));  // no such category
    // A negative stock has a negative value, -1 at a cost of 10, and so lowers the total cost of
    // the report.
    EXPECT_DOUBLE_EQ(rice.costValue(), -10);
    const ProductBalanceRow& milk = p.rows[1];
    EXPECT_EQ(milk.stock, 5);  // no branch quantity: its own stock
    EXPECT_TRUE(milk.isLow());
    EXPECT_FALSE(milk.isNegative());
    const ProductBalanceRow& tea = p.rows[2];
    EXPECT_EQ(tea.stock, 6);
    // Milk with 5 counts as low and tea with 6 does not, so these two rows stand on either side of
    // the limit.
    EXPECT_FALSE(tea.isLow());
    EXPECT_EQ(tea.categoryName, QStringLiteral("مشروبات"));
    EXPECT_EQ(tea.movementCount, 3);

    // In another branch without quantities every product has its own stock.
    const ProductBalancesPage karada = page({QStringLiteral("branch-east"), {}, false, false});
    // Here the own stocks 5, 40 and 50 decide, which moves tea to the middle, and only the two
    // movements of this branch are counted for it.
    EXPECT_EQ(productIds(karada.rows), (Ids{"milk", "tea", "rice"}));
    EXPECT_EQ(karada.rows[1].movementCount, 2);
}

// A product of no category is filed under "all", which names no category of the store: the row
// reads as the category lists name it.
TEST_F(ProductBalancesTest, AProductOfNoCategoryReadsAsTheAllEntryOfTheLists) {
    addProduct({.id = QStringLiteral("salt"), .stock = 30, .nameAr = QStringLiteral("ملح"),
                .categoryId = QStringLiteral("all"), .cost = 1});
    const ProductBalancesPage p = page({QStringLiteral("branch-main"), {}, false, false});
    const auto salt = std::find_if(p.rows.cbegin(), p.rows.cend(),
                                   [](const ProductBalanceRow& r) { return r.productId == u"salt"; });
    ASSERT_NE(salt, p.rows.cend());
    EXPECT_EQ(salt->categoryName, QStringLiteral("الكل"));
}

TEST_F(ProductBalancesTest, SearchAndSwitchesRestrictTheRowsAndTheirFigures) {
    // The sums follow from the three products in branch-main. All rows give -1 + 5 + 6 = 10
    // pieces. The low ones give -1 + 5 = 4 pieces worth -10 + 15 = 5. With both switches on, the
    // negative one decides, so milk drops out although it is low.
    const struct {
        const char* name;
        QString search;  // as the filters give it: trimmed and lower-cased
        bool low, negative;
        Ids expected;
        std::int64_t stock;
        double cost;
    } cases[] = {
        {"all", {}, false, false, {"rice", "milk", "tea"}, 10, -10 + 15 + 12},
        {"low takes negative too", {}, true, false, {"rice", "milk"}, 4, 5},
        {"negative alone", {}, false, true, {"rice"}, -1, -10},
        {"both: negative only", {}, true, true, {"rice"}, -1, -10},
        {"the English name whatever its case", QStringLiteral("black"), false, false, {"tea"}, 6, 12},
        {"the SKU whatever its case", QStringLiteral("tea-1"), false, false, {"tea"}, 6, 12},
        {"the barcode as stored", QStringLiteral("AB1"), false, false, {"tea"}, 6, 12},
        {"the barcode is case-sensitive", QStringLiteral("ab1"), false, false, {}, 0, 0},
        {"the Arabic name", QStringLiteral("حليب"), false, false, {"milk"}, 5, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One query serves both the rows and the figures, so a filter applied to only one of them
        // shows up as a mismatch.
        const ProductBalancesQuery q{QStringLiteral("branch-main"), c.search, c.low, c.negative};
        EXPECT_EQ(productIds(page(q).rows), c.expected);
        const ProductBalancesFigures f =
            inStore([&](SqliteDatabase& d) { return readProductBalancesFigures(d, q); });
        // The count is derived from the expected ids. A search that finds nothing must give zeros
        // in all three figures, not an error.
        EXPECT_EQ(f.count, static_cast<std::int64_t>(c.expected.size()));
        EXPECT_EQ(f.totalStock, c.stock);
        EXPECT_DOUBLE_EQ(f.totalCost, c.cost);
    }
}

TEST_F(ProductBalancesTest, StocksPastThirtyTwoBitsAreReadJudgedAndSummedWhole) {
    // Cut to 32 bits these would read 3 (low) and 1294967296 (not negative).
    addProduct({.id = QStringLiteral("bulk"), .stock = 1, .branchStock = 4294967299, .cost = 2});
    // This product carries its large number as its own stock and bulk carries it as a branch
    // stock, so both sources are read at full width.
    addProduct({.id = QStringLiteral("owed"), .stock = -3000000000, .cost = 1});
    const ProductBalancesQuery all{QStringLiteral("branch-main"), {}, false, false};
    const ProductBalancesPage p = page(all);
    EXPECT_EQ(productIds(p.rows), (Ids{"owed", "rice", "milk", "tea", "bulk"}));
    ASSERT_EQ(p.rows.size(), 5);
    EXPECT_EQ(p.rows[0].stock, -3000000000);
    EXPECT_TRUE(p.rows[0].isLow());
    EXPECT_TRUE(p.rows[0].isNegative());
    EXPECT_EQ(p.rows[4].stock, 4294967299);
    EXPECT_FALSE(p.rows[4].isLow());
    EXPECT_DOUBLE_EQ(p.rows[4].costValue(), 8589934598.0);
    // The low switch is checked on its own because it selects the rows, while isLow() judges a row
    // already read. A cut stock of 3 would bring bulk into this list.
    EXPECT_EQ(productIds(page({QStringLiteral("branch-main"), {}, true, false}).rows),
              (Ids{"owed", "rice", "milk"}));
    const auto figures = [&](const ProductBalancesQuery& q) {
        return inStore([&](SqliteDatabase& d) { return readProductBalancesFigures(d, q); });
    };
    // The 10 of the first three products plus the two large stocks makes 1294967309, which takes
    // part in no rounding because it stays an integer.
    EXPECT_EQ(figures(all).totalStock, 10 + 4294967299 - 3000000000);

    // A sum past 64 bits stops at the bound instead of failing the report.
    const qint64 most = std::numeric_limits<qint64>::max();
    // SQLite's sum() over integers raises an error on overflow, so two stocks at the upper bound
    // are enough to reach that edge.
    addProduct({.id = QStringLiteral("full-1"), .stock = most});
    addProduct({.id = QStringLiteral("full-2"), .stock = most});
    const ProductBalancesFigures full = figures(all);
    // Three products from the fixture, two large ones and these two: the bounded sum must not cost
    // the report a row.
    EXPECT_EQ(full.count, 7);
    EXPECT_EQ(full.totalStock, most);
    // The two full products were given no cost and add nothing here, so the total is 17 +
    // 8589934598 - 3000000000 = 5589934615, unaffected by the bound on the stock.
    EXPECT_DOUBLE_EQ(full.totalCost, -10 + 15 + 12 + 8589934598.0 - 3e9);
}

TEST_F(ProductBalancesTest, PagesContinueWhereTheLastEnded) {
    const ProductBalancesQuery q{QStringLiteral("branch-main"), {}, false, false};
    // A limit of 2 over three rows leaves one row for the second page, so the continuation is
    // needed exactly once.
    const ProductBalancesPage first =
        inStore([&](SqliteDatabase& d) { return readProductBalancesPage(d, q, std::nullopt, 2); });
    EXPECT_EQ(productIds(first.rows), (Ids{"rice", "milk"}));
    // The position must exist before it is handed on. Without it the second reading would start
    // from the beginning again.
    ASSERT_TRUE(first.next);
    const ProductBalancesPage second =
        inStore([&](SqliteDatabase& d) { return readProductBalancesPage(d, q, first.next, 2); });
    EXPECT_EQ(productIds(second.rows), (Ids{"tea"}));
    // The last page gives no position, which is how a caller learns that there is nothing more to
    // read.
    EXPECT_FALSE(second.next);
}

TEST_F(ProductBalancesTest, AClearedBranchFilterReportsTheSelectedBranch) {
    // The selected branch differs from the one most tests use, so a fixed default cannot pass for
    // it. The filters start without a branch, which is the cleared state.
    container->read(selectedBranchProvider).select(QStringLiteral("branch-east"));
    ReportFiltersState filters;
    EXPECT_EQ(ReportReading::balancesBranchId(*container, filters), QStringLiteral("branch-east"));
    EXPECT_EQ(ReportReading::balancesBranchName(*container, QStringLiteral("branch-east")),
              QStringLiteral("فرع الشرق"));
    // An id that is in no list still gets a readable label, the general text for the current
    // branch, instead of the bare id.
    EXPECT_EQ(ReportReading::balancesBranchName(*container, QStringLiteral("branch-gone")),
              QStringLiteral("الفرع الحالي"));
    // A branch set in the filters wins over the selected one, which is still branch-east at this
    // point.
    filters.branchId = QStringLiteral("branch-main");
    EXPECT_EQ(ReportReading::balancesBranchId(*container, filters), QStringLiteral("branch-main"));
}

// A sync took the filtered branch from the list: the balances, the filter shown and a stock edit
// all go to the branch the rows then show, and an edit opened on the lost branch writes nothing.
TEST_F(ProductBalancesTest, AFilterOnABranchTheListLostGivesWayAndAStockEditThereWritesNothing) {
    const QString east = QStringLiteral("branch-east");
    ReportFiltersState filters;
    filters.branchId = east;
    // As long as the branch is listed, the filters come back unchanged. The same calls after the
    // removal then show what the lost branch alone changes.
    EXPECT_EQ(ReportReading::balancesBranchId(*container, filters), east);
    EXPECT_EQ(ReportReading::listedBalancesFilters(*container, filters), filters);

    BranchesController& branches = container->read(branchesProvider);
    // Works on its own copy of the list, so the controller's state changes only through
    // replaceAll.
    QList<Branch> kept = branches.state();
    kept.removeIf([&](const Branch& b) { return b.id == east; });
    branches.replaceAll(kept);
    EXPECT_EQ(ReportReading::balancesBranchId(*container, filters), QStringLiteral("branch-main"));
    EXPECT_EQ(ReportReading::listedBalancesFilters(*container, filters).branchId,
              QStringLiteral("branch-main"));

    // Counts branch quantities and movements together, so an edit that wrote to only one of the
    // two tables would still change the number. QString::arg replaces both places of %1 with the
    // same condition.
    const auto rows = [&](const QString& where) {
        return inStore([&](SqliteDatabase& d) {
            return d.queryFirst(QStringLiteral("SELECT (SELECT count(*) FROM branch_stock WHERE %1) + "
                                               "(SELECT count(*) FROM stock_movements WHERE %1) AS n")
                                    .arg(where))
                ->requiredInt(QStringLiteral("n"));
        });
    };
    // Taken before the edit because the fixture has already stored movements for this branch, so
    // the expected number is not zero.
    const std::int64_t eastRows = rows(QStringLiteral("branch_id = 'branch-east'"));
    // 40 is the stock this branch showed for tea, its own stock for want of a branch quantity, and
    // 9 is the wanted one. The values fit, so the lost branch is what refuses the edit.
    EXPECT_EQ(adjustStock(*container, east, QStringLiteral("tea"), 40, 9,
                          QStringLiteral("تعديل رصيد يدوي"), std::nullopt),
              StockAdjustOutcome::branchGone);
    EXPECT_EQ(rows(QStringLiteral("branch_id = 'branch-east'")), eastRows);
    // The same edit on a listed branch, now from the 6 shown there, goes through. This shows that
    // the refusal above did not come from the product or the reason.
    EXPECT_EQ(adjustStock(*container, QStringLiteral("branch-main"), QStringLiteral("tea"), 6, 9,
                          QStringLiteral("تعديل رصيد يدوي"), std::nullopt),
              StockAdjustOutcome::stored);
    // With 9 pieces tea still sorts after rice with -1 and milk with 5, so it is the last row.
    EXPECT_EQ(page({QStringLiteral("branch-main"), {}, false, false}).rows.last().stock, 9);
}

// Builds its customers and sales in each test, since their balances depend on both. Each call of
// rows() reads the report anew, so it sees whatever was stored just before.
class CustomerDebtsTest : public ReportsStoreTest {
protected:
    QList<CustomerDebtRow> rows(const ReportFiltersState& filters = {}) {
        return ReportReading::customerDebts(*container, filters);
    }
    static const CustomerDebtRow* find(const QList<CustomerDebtRow>& rows, const char* id) {
        for (const CustomerDebtRow& r : rows) {
            if (r.customerId == QLatin1String(id)) return &r;
        }
        return nullptr;
    }
};

TEST_F(CustomerDebtsTest, BalancesComeFromTheCustomerOrItsUnpaidSales) {
    addCustomer(QStringLiteral("owes"), QStringLiteral("يملك دين"), 100);
    addCustomer(QStringLiteral("clear"), QStringLiteral("Clear Man"), 0);
    // The stored balance is negative, so it is not what the report shows: the 40 expected below
    // comes from the unpaid part of sale c1, 70 - 30.
    addCustomer(QStringLiteral("credit"), QStringLiteral("رصيد سالب"), -50);
    addCustomer(QStringLiteral("walkin"), QStringLiteral("نقدي"), 500, CustomerType::cash);
    addCustomer(QStringLiteral("supplier"), QStringLiteral("مورد"), 500, CustomerType::supplier);
    // 150 past due on a balance of 100; a newer sale in the other branch.
    addSale({.id = QStringLiteral("o1"), .createdAt = QStringLiteral("2026-04-01T09:00:00.000"),
             .total = 200, .paid = 50, .customerId = QStringLiteral("owes"),
             .dueDate = QStringLiteral("2026-04-10T00:00:00.000")});
    // Fully paid, so its past due date adds nothing to the overdue sum. It still counts as an
    // invoice, adds 80 to what was paid, and as the newest sale sets the branch and date of the
    // row.
    addSale({.id = QStringLiteral("o2"), .createdAt = QStringLiteral("2026-04-15T09:00:00.000"),
             .total = 80, .paid = 80, .customerId = QStringLiteral("owes"),
             .branchId = QStringLiteral("branch-east"),
             .dueDate = QStringLiteral("2026-04-10T00:00:00.000")});
    addSale({.id = QStringLiteral("c1"), .createdAt = QStringLiteral("2026-04-02T09:00:00.000"),
             .total = 70, .paid = 30, .customerId = QStringLiteral("credit"),
             .dueDate = QStringLiteral("2026-05-01T00:00:00.000")});
    // A draft with a sum large enough to show at once if it were counted in the balance or among
    // the invoices.
    addSale({.id = QStringLiteral("held"), .createdAt = QStringLiteral("2026-04-03T09:00:00.000"),
             .total = 999, .customerId = QStringLiteral("credit"), .draft = true});
    addPayment(QStringLiteral("pay-1"), QStringLiteral("owes"), 25, QStringLiteral("2026-04-05T09:00:00.000"));

    const QList<CustomerDebtRow> list = rows();
    ASSERT_EQ(list.size(), 2);  // zero balances, cash customers and suppliers are left out
    EXPECT_EQ(list[0].customerId, QStringLiteral("owes"));
    EXPECT_DOUBLE_EQ(list[0].balance, 100);
    EXPECT_DOUBLE_EQ(list[0].overdue, 100);  // capped at the balance
    // 155 in all: the 50 and 80 paid on the sales themselves and the 25 recorded as a separate
    // payment, over both branches.
    EXPECT_DOUBLE_EQ(list[0].paid, 50 + 80 + 25);
    EXPECT_EQ(list[0].invoiceCount, 2);
    EXPECT_EQ(list[0].branchName, QStringLiteral("فرع الشرق"));  // of the newest sale
    ASSERT_TRUE(list[0].lastInvoiceAt);
    EXPECT_EQ(*list[0].lastInvoiceAt, QDate(2026, 4, 15));
    EXPECT_EQ(list[1].customerId, QStringLiteral("credit"));
    EXPECT_DOUBLE_EQ(list[1].balance, 40);  // what the recorded sale still owes; not yet due
    EXPECT_DOUBLE_EQ(list[1].overdue, 0);
    EXPECT_EQ(list[1].invoiceCount, 1);
}

TEST_F(CustomerDebtsTest, SearchKeepsMatchingCustomersWhateverTheirBalance) {
    addCustomer(QStringLiteral("owes"), QStringLiteral("Owing Ali"), 100, CustomerType::customer,
                QStringLiteral("07701111"));
    // Has no balance and no sale, so the report leaves it out until a search names it.
    addCustomer(QStringLiteral("clear"), QStringLiteral("Clear Man"), 0, CustomerType::customer,
                QStringLiteral("07702222"));
    addSale({.id = QStringLiteral("o1"), .createdAt = QStringLiteral("2026-04-01T09:00:00.000"),
             .total = 100, .customerId = QStringLiteral("owes"), .customerName = QStringLiteral("Owing Ali")});

    // An empty query lists debtors, and so does one of spaces. A query with text lists matches
    // instead, which is why the same customer can be missing from the first list and alone in
    // another. A branch name matches through the sales made there.
    const struct {
        const char* name;
        QString query;
        Ids expected;
    } cases[] = {
        {"empty: only those who owe", {}, {"owes"}},
        {"spaces only: the same", QStringLiteral("   "), {"owes"}},
        {"a name, a customer without balance too", QStringLiteral("CLEAR"), {"clear"}},
        {"a phone", QStringLiteral("07702"), {"clear"}},
        {"a branch name", QStringLiteral("الرئيسي"), {"owes"}},
        {"a branch where nobody bought", QStringLiteral("الشرق"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFiltersState filters;
        filters.query = c.query;
        Ids ids;
        for (const CustomerDebtRow& r : rows(filters)) ids.push_back(r.customerId.toStdString());
        EXPECT_EQ(ids, c.expected);
    }
    // A phone match keeps the row, but its sales are searched by number and name only.
    ReportFiltersState byPhone;
    byPhone.query = QStringLiteral("07701");
    const QList<CustomerDebtRow> list = rows(byPhone);
    ASSERT_EQ(list.size(), 1);
    // The query is part of a phone and occurs in neither the number nor the customer name of sale
    // o1, so the sale is not counted. Date and branch then have no source and read as missing.
    EXPECT_EQ(list[0].invoiceCount, 0);
    EXPECT_FALSE(list[0].lastInvoiceAt);
    EXPECT_EQ(list[0].branchName, QStringLiteral("-"));
    // The stored balance does not shrink with the sales the search leaves out.
    EXPECT_DOUBLE_EQ(list[0].balance, 100);
}

TEST_F(CustomerDebtsTest, ABranchKeepsItsCustomersAndCountsOnlyItsPayments) {
    addCustomer(QStringLiteral("main"), QStringLiteral("زبون الرئيسي"), 300);
    addCustomer(QStringLiteral("karada"), QStringLiteral("زبون الكرادة"), 200);
    addSale({.id = QStringLiteral("m1"), .createdAt = QStringLiteral("2026-04-01T09:00:00.000"),
             .total = 300, .customerId = QStringLiteral("main")});
    addSale({.id = QStringLiteral("k1"), .createdAt = QStringLiteral("2026-04-01T09:00:00.000"),
             .total = 200, .paid = 10, .customerId = QStringLiteral("karada"),
             .branchId = QStringLiteral("branch-east")});
    // Paid in the main branch by a customer who bought in the east one, so the branch of the
    // payment and the branch of the sale lead to different sums.
    addPayment(QStringLiteral("pay-main"), QStringLiteral("karada"), 40,
               QStringLiteral("2026-04-02T09:00:00.000"), QStringLiteral("branch-main"));
    addPayment(QStringLiteral("pay-karada"), QStringLiteral("karada"), 15,
               QStringLiteral("2026-04-02T09:00:00.000"), QStringLiteral("branch-east"));

    ReportFiltersState filters;
    filters.branchId = QStringLiteral("branch-east");
    const QList<CustomerDebtRow> list = rows(filters);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].customerId, QStringLiteral("karada"));
    // 10 paid on the sale and 15 paid in this branch. The 40 paid in the main branch are left out,
    // although the customer is the same.
    EXPECT_DOUBLE_EQ(list[0].paid, 10 + 15);

    ReportFiltersState one;
    one.customerId = QStringLiteral("main");
    ASSERT_EQ(rows(one).size(), 1);
    EXPECT_EQ(rows(one)[0].customerId, QStringLiteral("main"));

    // Highest balance first without filters.
    const QList<CustomerDebtRow> all = rows();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].customerId, QStringLiteral("main"));
    // Without a branch all three amounts count: 10 + 40 + 15 = 65.
    EXPECT_DOUBLE_EQ(all[1].paid, 10 + 40 + 15);
}

TEST_F(CustomerDebtsTest, ABranchKeepsWhoeverBoughtThereWhateverThePeriodOrSearch) {
    addCustomer(QStringLiteral("old"), QStringLiteral("قديم"), 100);
    addCustomer(QStringLiteral("new"), QStringLiteral("جديد"), 80);
    addCustomer(QStringLiteral("other"), QStringLiteral("آخر"), 50);
    const QString east = QStringLiteral("branch-east");
    addSale({.id = QStringLiteral("o1"), .createdAt = QStringLiteral("2026-01-10T09:00:00.000"),
             .total = 100, .customerId = QStringLiteral("old"), .branchId = east});
    addSale({.id = QStringLiteral("n1"), .createdAt = QStringLiteral("2026-04-05T09:00:00.000"),
             .total = 80, .customerId = QStringLiteral("new"), .branchId = east});
    addSale({.id = QStringLiteral("x1"), .createdAt = QStringLiteral("2026-04-05T09:00:00.000"),
             .total = 50, .customerId = QStringLiteral("other")});
    // The only thing this customer has in the east branch is a draft, which does not make it a
    // customer of that branch.
    addSale({.id = QStringLiteral("x2"), .createdAt = QStringLiteral("2026-04-06T09:00:00.000"),
             .total = 50, .customerId = QStringLiteral("other"), .branchId = east, .draft = true});

    // Which customers are listed and how many invoices they show are checked apart. The sale of
    // old is from January, so a period in April leaves the customer in the list with 0 invoices.
    // The phone search likewise keeps new but counts none of its sales.
    const struct {
        const char* name;
        std::optional<QDate> from;
        QString query;
        Ids expected;
        std::vector<std::int64_t> invoices;
    } cases[] = {
        {"the branch alone", std::nullopt, {}, {"old", "new"}, {1, 1}},
        {"a period after a customer's sale there", QDate(2026, 4, 1), {}, {"old", "new"}, {0, 1}},
        {"a search of a phone", std::nullopt, QStringLiteral("0770ne"), {"new"}, {0}},
        {"a search of one who never bought there", std::nullopt, QStringLiteral("0770oth"), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReportFiltersState filters;
        filters.branchId = east;
        filters.from = c.from;
        // The end of the period is set only together with a start, so the cases without a start
        // run with no period at all.
        if (c.from) filters.to = QDate(2026, 4, 30);
        filters.query = c.query;
        Ids ids;
        std::vector<std::int64_t> invoices;
        // Both lists are filled in row order, so each count belongs to the id at the same place.
        for (const CustomerDebtRow& r : rows(filters)) {
            ids.push_back(r.customerId.toStdString());
            invoices.push_back(r.invoiceCount);
        }
        EXPECT_EQ(ids, c.expected);
        EXPECT_EQ(invoices, c.invoices);
    }
}

TEST_F(CustomerDebtsTest, EachCustomerHasItsOwnSumsAndEqualBalancesKeepTheStoredOrder) {
    // Stored in an order unlike that of their ids, one of them beyond ASCII.
    const QString arabicId = QStringLiteral("زبون-1");
    for (const QString& id : {QStringLiteral("c10"), QStringLiteral("c9"), QStringLiteral("c1"),
                              arabicId, QStringLiteral("c2")}) {
        // A stored balance of zero makes the sales decide what is owed, so mixing up two
        // customers' sales would show in the balances.
        addCustomer(id, QStringLiteral("اسم ") + id, 0);
    }
    const struct {
        const char* sale;
        QString customer;
        double total;
        double paid;
    } sales[] = {
        {"s1", QStringLiteral("c10"), 100, 40}, {"s2", QStringLiteral("c9"), 50, 0},
        {"s3", QStringLiteral("c1"), 60, 0},    {"s4", arabicId, 70, 20},
        {"s5", QStringLiteral("c2"), 30, 0},    {"s6", QStringLiteral("c2"), 45, 0},
    };
    for (const auto& s : sales) {
        addSale({.id = QString::fromLatin1(s.sale),
                 .createdAt = QStringLiteral("2026-04-01T09:00:00.000"), .total = s.total,
                 .paid = s.paid, .customerId = s.customer});
    }
    // Recorded apart from a sale, it raises what c10 has paid to 40 + 5 = 45 but leaves its
    // balance at the 60 its sale still owes.
    addPayment(QStringLiteral("pay-1"), QStringLiteral("c10"), 5,
               QStringLiteral("2026-04-02T09:00:00.000"));

    const QList<CustomerDebtRow> list = rows();
    Ids ids;
    std::vector<double> balances;
    std::vector<double> paid;
    std::vector<std::int64_t> invoices;
    for (const CustomerDebtRow& r : list) {
        ids.push_back(r.customerId.toStdString());
        balances.push_back(r.balance);
        paid.push_back(r.paid);
        invoices.push_back(r.invoiceCount);
    }
    // Equal balances keep the order in which the customers were stored: c10 before c1 at 60, c9
    // before the Arabic id at 50. Sorting ties by id would put c1 ahead of c10.
    EXPECT_EQ(ids, (Ids{"c2", "c10", "c1", "c9", arabicId.toStdString()}));
    // The 75 of c2 is the sum of its two unpaid sales, 30 + 45. The others have one sale each, for
    // example 70 - 20 = 50 for the Arabic id.
    EXPECT_EQ(balances, (std::vector<double>{75, 60, 60, 50, 50}));
    EXPECT_EQ(paid, (std::vector<double>{0, 45, 0, 0, 20}));
    EXPECT_EQ(invoices, (std::vector<std::int64_t>{2, 1, 1, 1, 1}));
}

TEST_F(CustomerDebtsTest, APaymentThatCannotBeReadCountsNothingAndTheRestIsListed) {
    addCustomer(QStringLiteral("owes"), QStringLiteral("يملك دين"), 100);
    addSale({.id = QStringLiteral("o1"), .createdAt = QStringLiteral("2026-04-01T09:00:00.000"),
             .total = 200, .paid = 50, .customerId = QStringLiteral("owes")});
    addPayment(QStringLiteral("pay-1"), QStringLiteral("owes"), 25,
               QStringLiteral("2026-04-05T09:00:00.000"));
    // Written by SQL because the row needs valid columns and unreadable data: customer, branch and
    // date would let it be counted, and only its JSON stands in the way.
    ASSERT_TRUE(db->runInOperationalTransaction([](SqliteDatabase& d) {
        d.exec(QStringLiteral(
            "INSERT INTO debt_payments (id, seq, paid_at, customer_id, branch_id, data) VALUES "
            "('pay-broken', 99, '2026-04-06T09:00:00.000', 'owes', 'branch-main', 'not json')"));
    }));

    const QList<CustomerDebtRow> list = rows();
    ASSERT_EQ(list.size(), 1);
    // The 50 paid on the sale and the 25 of the readable payment. The broken row adds nothing and
    // does not take the customer out of the report.
    EXPECT_DOUBLE_EQ(list[0].paid, 50 + 25);
    EXPECT_EQ(list[0].invoiceCount, 1);
}

TEST(CustomerDebtRulesTest, TheBalanceSwitchAndFiguresUseTheShownRows) {
    QList<CustomerDebtRow> rows(3);
    rows[0].balance = 100;
    rows[0].overdue = 30;
    rows[1].balance = 0.004;  // nothing at the currency's two digits
    rows[2].balance = -5;
    // With the switch on, only balances above zero after rounding to 2 digits stay: 0.004 becomes
    // 0.00 and drops out, as does -5.
    const QList<CustomerDebtRow> shown = shownDebtRows(rows, true, 2);
    ASSERT_EQ(shown.size(), 1);
    // The figures are computed from the rows that are left, so the hidden balances do not enter
    // the sum of 100.
    const CustomerDebtFigures figures = customerDebtFigures(shown);
    EXPECT_EQ(figures.count, 1);
    EXPECT_DOUBLE_EQ(figures.remaining, 100);
    EXPECT_DOUBLE_EQ(figures.overdue, 30);
    // With the switch off, the same rows all stay, the negative one included.
    EXPECT_EQ(shownDebtRows(rows, false, 2).size(), 3);
}

TEST(SettlementCheckTest, CustomerAndAmountRules) {
    Customer owes;
    owes.balance = 250;
    Customer clear;
    clear.balance = 0;
    // Customer and amount are judged separately, so each case names the error of both. The balance
    // of 250 is itself allowed and 250.01 is not. A customer with a balance of 0 has no upper
    // limit, so 1000 passes.
    const struct {
        const char* name;
        std::optional<Customer> customer;
        QString amount;
        std::optional<QString> customerError, amountError;
    } cases[] = {
        {"no customer", std::nullopt, QStringLiteral("10"), QStringLiteral("اختر عميلًا"), std::nullopt},
        {"not a number", owes, QStringLiteral("abc"), std::nullopt, QStringLiteral("أدخل مبلغًا صحيحًا")},
        {"zero", owes, QStringLiteral("0"), std::nullopt, QStringLiteral("أدخل مبلغًا صحيحًا")},
        {"negative", owes, QStringLiteral("-5"), std::nullopt, QStringLiteral("أدخل مبلغًا صحيحًا")},
        {"above the balance", owes, QStringLiteral("250.01"), std::nullopt,
         QStringLiteral("المبلغ أكبر من رصيد الدين الحالي")},
        {"the whole balance", owes, QStringLiteral("250"), std::nullopt, std::nullopt},
        {"any amount without a balance", clear, QStringLiteral("1000"), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SettlementCheck check = checkSettlement(c.customer, c.amount, 2);
        EXPECT_EQ(check.customer, c.customerError);
        EXPECT_EQ(check.amount, c.amountError);
        // A value is given exactly when the amount has no error. It does not depend on the
        // customer: the case without one still yields its 10.
        EXPECT_EQ(check.value.has_value(), !c.amountError.has_value());
    }
}

TEST(StockEditCheckTest, QuantityAndReasonRules) {
    // Covers the quantity as typed text: its range up to the largest 64-bit number, the sign,
    // which is accepted only if negative stock is allowed, and the digits of other scripts.
    // Fractions are refused in both notations, not rounded. 9223372036854775808 is one above the
    // bound and gets a message of its own.
    const struct {
        const char* name;
        QString quantity, reason;
        bool allowNegative;
        std::optional<QString> quantityError, reasonError;
        std::optional<qint64> value;
    } cases[] = {
        {"past 32 bits", QStringLiteral("5000000000"), QStringLiteral("جرد"), false, std::nullopt,
         std::nullopt, 5000000000},
        {"past 64 bits", QStringLiteral("9223372036854775808"), QStringLiteral("جرد"), true,
         QStringLiteral("أكبر رصيد يمكن حفظه هو 9223372036854775807"), std::nullopt, std::nullopt},
        {"negative refused", QStringLiteral("-3"), QStringLiteral("جرد"), false,
         QStringLiteral("البيع بالسالب غير مفعل حاليًا"), std::nullopt, std::nullopt},
        {"negative allowed", QStringLiteral("-3"), QStringLiteral("جرد"), true, std::nullopt, std::nullopt, -3},
        {"not a number", QStringLiteral("abc"), QStringLiteral("جرد"), true,
         QStringLiteral("أدخل قيمة صحيحة"), std::nullopt, std::nullopt},
        {"blank", QString(), QStringLiteral("جرد"), true, QStringLiteral("أدخل قيمة صحيحة"),
         std::nullopt, std::nullopt},
        {"a fraction", QStringLiteral("2.5"), QStringLiteral("جرد"), true,
         QStringLiteral("أدخل قيمة صحيحة"), std::nullopt, std::nullopt},
        {"blank reason", QStringLiteral("4"), QStringLiteral("   "), false, std::nullopt,
         QStringLiteral("الحقل مطلوب"), 4},
        {"Arabic-Indic digits", QStringLiteral(" ٢٠ "), QStringLiteral("جرد"), false, std::nullopt,
         std::nullopt, 20},
        {"Persian digits, negative", QStringLiteral("-۱۲"), QStringLiteral("جرد"), true,
         std::nullopt, std::nullopt, -12},
        {"Arabic-Indic fraction", QStringLiteral("٢٫٥"), QStringLiteral("جرد"), true,
         QStringLiteral("أدخل قيمة صحيحة"), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StockEditCheck check = checkStockEdit(c.quantity, c.reason, c.allowNegative);
        EXPECT_EQ(check.quantity, c.quantityError);
        EXPECT_EQ(check.reason, c.reasonError);
        // The value follows the quantity alone, so a blank reason reports its error while the 4 is
        // still there.
        EXPECT_EQ(check.value, c.value);
    }
}

// Purchases stored before the report's columns get them once from their JSON.
TEST(ReportColumnsTest, OlderPurchasesAreFilledFromTheirData) {
    // Declared before the database, so it is destroyed after it: the file is closed before its
    // folder is removed.
    QTemporaryDir dir;
    auto db = SqliteDatabase::open(dir.filePath(QStringLiteral("old.sqlite")));
    // The tables are made as they were before the report's columns existed. The first purchase has
    // a subtotal of 65.5 beside a total of 70, so taking the wrong one would show, and the second
    // holds data that is not JSON.
    db->exec(QStringLiteral(
        "CREATE TABLE purchases (id TEXT PRIMARY KEY, number TEXT, created_at TEXT, branch_id TEXT,"
        " supplier_id TEXT, is_draft INTEGER, sequence INTEGER, total REAL, data TEXT NOT NULL);"
        "CREATE TABLE stock_movements (id TEXT PRIMARY KEY, product_id TEXT, branch_id TEXT);"
        "INSERT INTO purchases VALUES ('purchase-1', 'PUR-1', '2026-04-01T09:00:00.000', 'b', 's',"
        " 0, 1, 70, json_object('supplier_name', 'Nour', 'subtotal', 65.5, 'items', json_array("
        "json_object('product_name', 'Black Tea', 'quantity', 3), json_object('product_name', "
        "'Sugar', 'quantity', 4))));"
        "INSERT INTO purchases VALUES ('purchase-2', 'PUR-2', '2026-04-01T09:00:00.000', 'b', 's',"
        " 0, 2, 0, 'not json');"));
    addReportColumns(*db);
    addReportColumns(*db);  // again, as at every open: nothing changes
    const auto row = db->queryFirst(QStringLiteral(
        "SELECT supplier_name, subtotal, quantity, item_names FROM purchases WHERE id = 'purchase-1'"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->requiredText(QStringLiteral("supplier_name")), QStringLiteral("Nour"));
    EXPECT_DOUBLE_EQ(row->requiredNumber(QStringLiteral("subtotal")), 65.5);
    // The quantities of the two items added up, 3 + 4.
    EXPECT_EQ(row->requiredInt(QStringLiteral("quantity")), 7);
    // Item names are stored in lower case with a line break between them, in the order of the
    // items.
    EXPECT_EQ(row->requiredText(QStringLiteral("item_names")), QStringLiteral("black tea\nsugar"));
    // Unreadable data must not stop the filling. The row stays and gets 0 and an empty text, which
    // the required readings below accept.
    const auto broken = db->queryFirst(
        QStringLiteral("SELECT quantity, item_names FROM purchases WHERE id = 'purchase-2'"));
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->requiredInt(QStringLiteral("quantity")), 0);
    EXPECT_EQ(broken->requiredText(QStringLiteral("item_names")), QString());
}

}  // namespace
}  // namespace dovrel::test
