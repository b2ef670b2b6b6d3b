#include "bench_support.h"
#include "year_history.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/reports/application/report_reading.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace dovrel {
namespace {

// A year of a shop's history (year_history.h): 100,000 sales over 365 days in two branches
// across the 20,000 customers, a third of them on credit, with their movements, journal, audit
// entries and queued jobs; 20,000 purchases of four lines and 20,000 debt payments; every record
// with the JSON the program writes, and no statistics the program never gathers.
// With `older`, the store keeps the indexes of the version before the covering ones, for that
// layout's figures beside this one's.
struct Store : bench::BenchStore {
    explicit Store(bool older) {
        if (older) {
            db->runInOperationalTransaction(
                [](SqliteDatabase& sql) { bench::useVersion6Layout(sql); });
        }
        bench::seedYearOfHistory(*this);
    }

    ReportFiltersState month() const { return lastMonthFilters(platform().clock->now()); }
    // The report's range set to the whole year that ends today.
    ReportFiltersState year() const {
        ReportFiltersState filters = month();
        filters.from = filters.to->addDays(-364);
        return filters;
    }
};

// Argument layout: 0 the version before the covering indexes, 1 this one.
Store& store(std::int64_t layout = 1) {
    static std::map<std::int64_t, std::unique_ptr<Store>> stores;
    if (stores.empty()) qAddPostRoutine([] { stores.clear(); });
    auto& s = stores[layout];
    if (!s) s = std::make_unique<Store>(layout == 0);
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

// The sales report over the whole year, after each change a user makes to it: its sums and
// first page. Arguments: 0 the year itself, 1 one branch, 2 one customer, 3 a search typed over
// the year; the layout.
void BM_SalesReportYear(benchmark::State& state) {
    Store& s = store(state.range(1));
    ReportFiltersState filters = s.year();
    if (state.range(0) == 1) filters.branchId = QStringLiteral("branch-east");
    if (state.range(0) == 2) filters.customerId = QStringLiteral("customer-1234");
    if (state.range(0) == 3) filters.query = QStringLiteral("زبون 77");
    std::int64_t count = 0;
    for (auto _ : state) {
        count = ReportReading::salesFigures(s.container, filters).count;
        benchmark::DoNotOptimize(ReportReading::salesPage(s.container, filters, std::nullopt, 100));
    }
    if (count == 0) state.SkipWithError("the report found no sale");
    state.counters["sales"] = static_cast<double>(count);
}
BENCHMARK(BM_SalesReportYear)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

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

// The customer debts report's rows after a filter change. Arguments: 0 no filter, 1 a search,
// 2 one branch; the layout.
void BM_CustomerDebts(benchmark::State& state) {
    Store& s = store(state.range(1));
    ReportFiltersState filters;
    if (state.range(0) == 1) filters.query = QStringLiteral("زبون 12");
    if (state.range(0) == 2) filters.branchId = QStringLiteral("branch-east");
    qsizetype rows = 0;
    for (auto _ : state) rows = ReportReading::customerDebts(s.container, filters).size();
    if (rows == 0) state.SkipWithError("the report listed no customer");
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_CustomerDebts)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
