/*
 * Times the reads behind two screens, a month's income summary and the list of previous invoices,
 * against one seeded database. The first benchmark to run builds the store through year(), and
 * later ones reuse it, so seeding stays outside the timed loops. Each loop checks its result
 * before handing it to DoNotOptimize, so an empty or short answer is reported as an error instead
 * of as a fast time.
 */
#include "bench_support.h"
#include "core/database/sqlite_database.h"
#include "features/daily_summary/application/daily_summary_providers.h"
#include "features/previous_invoices/application/previous_invoices_reading.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace dovrel {
namespace {

// 100,000 sales and 20,000 vouchers over a year in three branches, with their figures in
// columns as the row mappings write them.
struct Year : bench::BenchStore {
    Year() {
        db->runInOperationalTransaction([](SqliteDatabase& sql) {
            // Both timestamps derive from n, so the rows spread evenly: sale 100000 falls
            // 31,500,000 seconds after 1 January, on 31 December at 14:00. Every 50th sale is a
            // draft and every 7th has nothing paid. A voucher's type and branch both come from n %
            // 3, so branch-0 holds receipts, branch-1 payments and branch-2 journal vouchers.
            sql.exec(QStringLiteral(
                "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < "
                "100000) INSERT INTO sales (id, number, created_at, branch_id, customer_id, type, "
                "is_draft, position, subtotal, discount, tax, total, paid_amount, lines_gross, "
                "customer_name, payment_method_name, data) SELECT 'sale-' || n, 'SAL-' || n, "
                "strftime('%Y-%m-%dT%H:%M:%S.000', '2026-01-01', '+' || (n * 315) || ' "
                "seconds'), 'branch-' || (n % 3), 'customer-' || (n % 500), 'cash', n % 50 = 0, "
                "n, 16000.0, 1000.0, 0.0, 15000.0, CASE WHEN n % 7 = 0 THEN 0.0 ELSE 15000.0 END, "
                "16000.0, 'زبون ' || (n % 500), 'نقدي', json_object('items', "
                "json_array(json_object('id', 'l-' || n, 'product_id', 'product-1', "
                "'product_name', 'منتج', 'unit_name', 'قطعة', 'quantity', 2, 'unit_price', "
                "8000.0, 'discount', 0.0)), 'note', '', 'payment_method_id', 'cash', "
                "'is_paid_amount_manual', json('false')) FROM seq;"
                "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < "
                "20000) INSERT INTO vouchers (id, number, created_at, branch_id, type, "
                "total_amount, description, party_name, data) SELECT 'voucher-' || n, 'V-' || n, "
                "strftime('%Y-%m-%dT%H:%M:%S.000', '2026-01-01', '+' || (n * 1570) || ' "
                "seconds'), 'branch-' || (n % 3), CASE n % 3 WHEN 0 THEN 'receipt' WHEN 1 THEN "
                "'payment' ELSE 'journal' END, 2500.0, 'بيان ' || n, NULL, '{}' FROM seq;"));
        });
    }
};

Year& year() {
    static std::unique_ptr<Year> store;
    // The post routine is registered once, with the store, and destroys it while the application
    // object is being torn down, before static destructors run.
    if (!store) {
        store = std::make_unique<Year>();
        qAddPostRoutine([] { store.reset(); });
    }
    return *store;
}

// A month's figures: totals, sales figures and the branch lines, summed in SQL.
void BM_DailySummaryOfAMonth(benchmark::State& state) {
    Year& store = year();
    // A fixed date inside the seeded year keeps the result independent of the day of the run. At
    // one sale per 315 seconds, 30 days hold about 8,200 sales.
    DailyIncomeFiltersState filters = DailyIncomeFiltersState::initial(QDate(2026, 6, 15));
    filters.period = DailyIncomePeriod::monthly;
    for (auto _ : state) {
        const DailyIncomeView view = readDailyIncomeView(store.container, filters);
        const DailyIncomePage page = dailyIncomePage(store.container, view.query, std::nullopt, 100);
        if (view.summary.invoiceCount == 0 || page.records.isEmpty()) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError("nothing summed");
            break;
        }
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_DailySummaryOfAMonth)->Unit(benchmark::kMillisecond);

void BM_PreviousInvoicesFirstPage(benchmark::State& state) {
    Year& store = year();
    for (auto _ : state) {
        const PreviousInvoicesPage page = previousInvoicesPage(store.container, {}, std::nullopt, 100);
        if (page.sales.size() != 100) {
            state.SkipWithError("no full page");
            break;
        }
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_PreviousInvoicesFirstPage)->Unit(benchmark::kMillisecond);

// The four figures over every sale, and over a search that names a customer.
void BM_PreviousInvoicesFigures(benchmark::State& state) {
    Year& store = year();
    PreviousInvoicesFilter filter;
    // Customer names repeat every 500 sales, so this exact name is on 200 of them, and it also
    // begins the names numbered 120 to 129.
    if (state.range(0) == 1) filter.search = QStringLiteral("زبون 12");
    for (auto _ : state) {
        const PreviousInvoiceFigures figures = previousInvoiceFigures(store.container, filter);
        if (figures.count == 0) {
            state.SkipWithError("nothing counted");
            break;
        }
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK(BM_PreviousInvoicesFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
