/*
 * Times the account statement and the customers search against one large seeded store. The
 * benchmarks share that store through ledger(), so the costly seeding happens once, outside the
 * timed loops. The statement cases select acc-sales before they read or build anything that
 * depends on the chosen account. Cases that know what to expect report an error when the result
 * falls short.
 */
#include "bench_support.h"
#include "core/database/sqlite_database.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/presentation/account_statement_screen.h"
#include "features/accounts/presentation/statement_table_model.h"
#include "features/customers/application/customers_providers.h"
#include "features/customers/presentation/customers_screen.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>

namespace dovrel {
namespace {

// A store with 100k sales, each with its two-line journal entry, and 20k customers. Every sale
// credits acc-sales, so its statement runs over 100k lines.
struct Ledger : bench::TranslatedBenchStore {
    // One transaction holds all the seeding, which spares SQLite a commit per statement. The
    // accounts are read here so that their first load is not timed later.
    Ledger() {
        db->runInOperationalTransaction(
            [&](SqliteDatabase& sql) { bench::seedHistory(sql, 100000, 0); });
        container.read(accountsProvider);
    }
};

// Built on first use. The post routine destroys the store while QApplication is being torn down,
// not later during static destruction, when the application object is gone.
Ledger& ledger() {
    static std::unique_ptr<Ledger> store;
    if (!store) {
        store = std::make_unique<Ledger>();
        qAddPostRoutine([] { store.reset(); });
    }
    return *store;
}

void BM_StatementFirstPage(benchmark::State& state) {
    Ledger& store = ledger();
    store.container.read(selectedAccountProvider).set(QStringLiteral("acc-sales"));
    const AccountStatementController& statement = store.container.read(accountStatementProvider);
    for (auto _ : state) {
        const StatementPage page = statement.page(std::nullopt, StatementTableModel::pageSize);
        // With 100,000 lines seeded the first page must be full.
        if (page.rows.size() != StatementTableModel::pageSize) state.SkipWithError("short page");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_StatementFirstPage)->Unit(benchmark::kMillisecond);

void BM_StatementTotals(benchmark::State& state) {
    Ledger& store = ledger();
    store.container.read(selectedAccountProvider).set(QStringLiteral("acc-sales"));
    const AccountStatementController& statement = store.container.read(accountStatementProvider);
    for (auto _ : state) {
        const AccountStatementTotals totals = statement.totals();
        // Each seeded sale puts one line on acc-sales, so any other count means the totals missed
        // part of the ledger.
        if (totals.rowCount != 100000) state.SkipWithError("not every line summed");
        benchmark::DoNotOptimize(totals);
    }
}
BENCHMARK(BM_StatementTotals)->Unit(benchmark::kMillisecond);

// The screen built for the chosen account: totals, cards and the first page on screen.
void BM_OpenStatementScreen(benchmark::State& state) {
    Ledger& store = ledger();
    store.container.read(selectedAccountProvider).set(QStringLiteral("acc-sales"));
    for (auto _ : state) {
        auto screen = std::make_unique<AccountStatementScreen>(store.container);
        screen->resize(1366, 768);
        screen->show();
        // Lets the show and paint events run inside the timed part.
        QApplication::processEvents();
        if (screen->model()->rowCount() == 0) state.SkipWithError("nothing listed");
        // Tearing the screen down, and the events that follow, stay off the clock.
        state.PauseTiming();
        screen.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStatementScreen)->Unit(benchmark::kMillisecond);

// One keystroke in the customers screen's search at 20k customers: the filter and the list.
void BM_CustomersKeystroke(benchmark::State& state) {
    Ledger& store = ledger();
    auto screen = std::make_unique<CustomersScreen>(store.container);
    screen->resize(1366, 768);
    screen->show();
    QApplication::processEvents();
    const QString typed = QStringLiteral("زبون 1234");
    qsizetype at = 0;
    for (auto _ : state) {
        // Walks the prefix length from 1 to 9 and back to 1, as the text has nine characters. The
        // text therefore differs on every pass, and setText() has a change to signal.
        at = at % typed.size() + 1;
        screen->searchField()->setText(typed.left(at));
        QApplication::processEvents();
    }
    // Destroyed after the loop, so it does not count towards a keystroke.
    screen.reset();
    QApplication::processEvents();
}
BENCHMARK(BM_CustomersKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
