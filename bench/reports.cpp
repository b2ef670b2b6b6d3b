#include "bench_support.h"
#include "core/database/sqlite_database.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/reports/application/report_reading.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace dovrel {
namespace {

using bench::sequence;

constexpr int kSales = 100000;
constexpr int kPurchases = 20000;
constexpr int kMovements = 500000;
constexpr int kPayments = 20000;

// A year of history: 100,000 sales spread over 365 days in two branches across the 20,000
// customers (a third of them unpaid, some past due), 20,000 purchases of four lines,
// 500,000 stock movements over the 50,000 products and 20,000 debt payments.
struct Store : bench::BenchStore {
    Store() {
        db->runInOperationalTransaction([](SqliteDatabase& sql) {
            bench::seedHistory(sql, 0, 0);
            const QString day = QStringLiteral(
                "strftime('%Y-%m-%dT%H:%M:%S.000', '2026-04-19 08:00:00', '-' || (n % 365) || ' "
                "days', '+' || (n % 600) || ' minutes')");
            sql.exec(sequence(kSales) +
                     QStringLiteral(
                         "INSERT INTO sales (id, number, created_at, branch_id, customer_id, type, "
                         "is_draft, position, data, subtotal, discount, tax, total, paid_amount, "
                         "lines_gross, due_date, customer_name, payment_method_name) SELECT "
                         "'sale-' || n, 'SAL-' || printf('%06d', n), %1, CASE n % 2 WHEN 0 THEN "
                         "'branch-main' ELSE 'branch-east' END, 'customer-' || (1 + n % 20000), "
                         "CASE n % 3 WHEN 0 THEN 'delivery' ELSE 'cash' END, 0, n, '{}', 15000.0, "
                         "500.0, 0.0, 14500.0, CASE n % 3 WHEN 0 THEN 4500.0 ELSE 14500.0 END, "
                         "15000.0, CASE n % 3 WHEN 0 THEN '2026-04-01T00:00:00.000' END, 'زبون ' "
                         "|| (1 + n % 20000), CASE n % 3 WHEN 0 THEN 'آجل' ELSE 'نقدي' END FROM "
                         "seq;")
                         .arg(day));
            sql.exec(QStringLiteral(
                "UPDATE customers SET balance = 10000.0 WHERE type = 'customer' AND "
                "CAST(substr(id, 10) AS INTEGER) % 3 = 0;"));
            sql.exec(sequence(kPurchases) +
                     QStringLiteral(
                         "INSERT INTO purchases (id, number, created_at, branch_id, supplier_id, "
                         "is_draft, sequence, total, supplier_name, subtotal, quantity, "
                         "item_names, data) SELECT 'purchase-' || n, 'PUR-' || printf('%06d', "
                         "n), %1, 'branch-main', 'supplier-' || (n % 50), 0, n, 12030.0, 'مورد "
                         "' || (n % 50), 12030.0, 12, 'منتج ' || (n % 5000) || char(10) || "
                         "'منتج ' || (n % 7000) || char(10) || 'منتج ' || (n % 9000) || "
                         "char(10) || 'منتج ' || (n % 11000), '{}' FROM seq;")
                         .arg(day));
            sql.exec(sequence(kMovements) +
                     QStringLiteral(
                         "INSERT INTO stock_movements (id, created_at, branch_id, product_id, "
                         "type, position, data) SELECT 'movement-' || n, "
                         "'2026-04-18T10:00:00.000', CASE n % 2 WHEN 0 THEN 'branch-main' ELSE "
                         "'branch-east' END, 'product-' || (1 + n % 50000), 'sale', n, '{}' FROM "
                         "seq;"));
            sql.exec(sequence(kPayments) +
                     QStringLiteral(
                         "INSERT INTO debt_payments (id, seq, paid_at, customer_id, branch_id, "
                         "data) SELECT 'debt-pay-' || n, n, %1, 'customer-' || (1 + n % 20000), "
                         "'branch-main', json_object('amount', 250.0) FROM seq;")
                         .arg(day));
            sql.exec(QStringLiteral("ANALYZE;"));
        });
    }

    ReportFiltersState month() const { return lastMonthFilters(platform().clock->now()); }
};

Store& store() {
    static std::unique_ptr<Store> s;
    if (!s) {
        s = std::make_unique<Store>();
        qAddPostRoutine([] { s.reset(); });
    }
    return *s;
}

// What the sales report reads after a filter change: its sums and first page. Argument: 0 the
// default 31 days, 1 a search over them, 2 one branch over the whole year.
void BM_SalesReport(benchmark::State& state) {
    Store& s = store();
    ReportFiltersState filters = s.month();
    if (state.range(0) == 1) filters.query = QStringLiteral("زبون 77");
    if (state.range(0) == 2) {
        filters.from.reset();
        filters.branchId = QStringLiteral("branch-east");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReportReading::salesFigures(s.container, filters));
        benchmark::DoNotOptimize(ReportReading::salesPage(s.container, filters, std::nullopt, 100));
    }
}
BENCHMARK(BM_SalesReport)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The purchases report after a filter change. Argument: 0 the default 31 days, 1 a search of a
// line's product name over the whole year.
void BM_PurchasesReport(benchmark::State& state) {
    Store& s = store();
    ReportFiltersState filters = s.month();
    if (state.range(0) == 1) {
        filters.from.reset();
        filters.query = QStringLiteral("منتج 4321");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReportReading::purchasesFigures(s.container, filters));
        benchmark::DoNotOptimize(
            ReportReading::purchasesPage(s.container, filters, std::nullopt, 100));
    }
}
BENCHMARK(BM_PurchasesReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Product balances of a branch after a filter change: sums and the first page with their
// movement counts. Argument: 0 all, 1 a name search, 2 low stock only.
void BM_ProductBalances(benchmark::State& state) {
    Store& s = store();
    ProductBalancesQuery query{QStringLiteral("branch-main"), {}, false, false};
    if (state.range(0) == 1) query.search = QStringLiteral("منتج رقم 12");
    if (state.range(0) == 2) query.lowOnly = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReportReading::balancesFigures(s.container, query));
        benchmark::DoNotOptimize(ReportReading::balancesPage(s.container, query, std::nullopt, 100));
    }
}
BENCHMARK(BM_ProductBalances)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The customer debts report's rows after a filter change. Argument: 0 no filter, 1 a search,
// 2 one branch.
void BM_CustomerDebts(benchmark::State& state) {
    Store& s = store();
    ReportFiltersState filters;
    if (state.range(0) == 1) filters.query = QStringLiteral("زبون 12");
    if (state.range(0) == 2) filters.branchId = QStringLiteral("branch-east");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReportReading::customerDebts(s.container, filters));
    }
}
BENCHMARK(BM_CustomerDebts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
