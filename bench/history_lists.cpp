#include "bench_support.h"
#include "core/database/sqlite_database.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/audit_log/presentation/audit_log_screen.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"

#include <QApplication>
#include <QListView>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace dovrel {
namespace {

// A store holding the given number of sales (with their movements and journal
// entries) and as many audit entries.
struct History : bench::BenchStore {
    explicit History(int size) {
        db->runInOperationalTransaction(
            [&](SqliteDatabase& sql) { bench::seedHistory(sql, size, size); });
    }
};

History& historyOf(int size) {
    static std::map<int, std::unique_ptr<History>> stores;
    if (stores.empty()) qAddPostRoutine([] { stores.clear(); });
    auto& store = stores[size];
    if (!store) store = std::make_unique<History>(size);
    return *store;
}

// Opening the audit log: the screen built, its counts and choices read, the
// first page on screen.
void BM_OpenAuditLog(benchmark::State& state) {
    History& store = historyOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto screen = std::make_unique<AuditLogScreen>(store.container);
        screen->resize(1366, 768);
        screen->show();
        QApplication::processEvents();
        const QListView* list = screen->findChild<QListView*>();
        if (!list || (state.range(0) > 0 && list->model()->rowCount() == 0)) {
            state.SkipWithError("nothing listed");
            break;
        }
        state.PauseTiming();
        screen.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAuditLog)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

// A search that only old entries pass: the first page has to read far down the
// trail.
void BM_AuditLogRareSearch(benchmark::State& state) {
    History& store = historyOf(static_cast<int>(state.range(0)));
    auto& filters = store.container.read(auditLogFiltersProvider);
    filters.replace(filters.state().copyWith({.search = QStringLiteral("SAL-20260418-12")}));
    const auto& filtered = store.container.read(filteredAuditLogProvider);
    for (auto _ : state) benchmark::DoNotOptimize(filtered.page(std::nullopt, 100));
    filters.replace(filters.state().copyWith({.search = QString()}));
}
BENCHMARK(BM_AuditLogRareSearch)->Arg(100000)->Unit(benchmark::kMillisecond);

// The sales list's first page of 100, newest first.
void BM_SalesFirstPage(benchmark::State& state) {
    History& store = historyOf(static_cast<int>(state.range(0)));
    const auto& sales = store.container.read(salesInvoicesProvider);
    for (auto _ : state) benchmark::DoNotOptimize(sales.page(0, 100));
}
BENCHMARK(BM_SalesFirstPage)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
