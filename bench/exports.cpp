#include "bench_support.h"
#include "year_history.h"
#include "core/database/sqlite_database.h"
#include "core/services/csv_export_service.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/presentation/account_movements_screen.h"
#include "features/accounts/presentation/account_statement_screen.h"
#include "features/customers/application/customers_providers.h"
#include "features/daily_summary/application/daily_income_reading.h"
#include "features/daily_summary/application/daily_summary_providers.h"
#include "features/daily_summary/presentation/daily_summary_screen.h"
#include "features/maintenance/application/maintenance_providers.h"
#include "features/maintenance/data/backup_document.h"
#include "features/products/application/products_providers.h"
#include "features/users/application/users_providers.h"
#include "shared/widgets/snack_bar.h"
#include "support/await_task.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace dovrel {
namespace {

// A year of a shop (year_history.h): 100,000 sales of five lines with their movements, their
// 100,000 journal entries, audit entries and queued jobs, purchases and debt payments, every
// record with the JSON the program writes; 50,000 products and 20,000 customers.
struct ShopYear : bench::TranslatedBenchStore {
    ShopYear() {
        container.read(authSessionProvider).save([] {
            AuthSession s = bench::benchStoreSession();
            s.username = QStringLiteral("admin");  // the built-in manager may make backups
            return s;
        }());
        bench::seedYearOfHistory(*this);
        container.read(accountsProvider);
        container.read(productCatalogProvider);
        container.read(customersProvider);
    }
};

ShopYear& shopYear() {
    static std::unique_ptr<ShopYear> store;
    if (!store) {
        store = std::make_unique<ShopYear>();
        qAddPostRoutine([] { store.reset(); });
    }
    return *store;
}

// The longest time the window's event loop did not turn while `work` ran: a 1 ms timer notes
// every turn, and the start and the end of the work count as turns too.
double longestBlockMs(const std::function<void()>& start, const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    const auto turn = [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    };
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, turn);
    ticks.start();
    start();
    turn();
    while (!done()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    turn();
    return static_cast<double>(longest) / 1e6;
}

enum class Export { statement, movements, dailySummary };

const char* nameOf(Export e) {
    switch (e) {
        case Export::statement: return "statement";
        case Export::movements: return "movements";
        case Export::dailySummary: return "daily summary";
    }
    return "";
}

// The screen of one export, set to the whole year: the statement of the sales account every sale
// credits, every movement, and the daily summary of the year that ends today.
struct ExportScreen {
    std::unique_ptr<QWidget> widget;
    SnackBar* snackBar = nullptr;
    std::function<void()> exportCsv;
    QStringList headers;
    ReportCsvExport::Batches batches;  // what the export reads, for the baseline
};

ExportScreen openExport(ShopYear& store, Export kind) {
    ExportScreen s;
    switch (kind) {
        case Export::statement: {
            store.container.read(selectedAccountProvider).set(QStringLiteral("acc-sales"));
            auto* screen = new AccountStatementScreen(store.container);
            s.widget.reset(screen);
            s.snackBar = screen->snackBar();
            s.exportCsv = [screen] { screen->exportCsv(); };
            s.headers = AccountStatementController::csvHeaders();
            s.batches = store.container.read(accountStatementProvider).csvBatches();
            break;
        }
        case Export::movements: {
            auto* screen = new AccountMovementsScreen(store.container);
            s.widget.reset(screen);
            s.snackBar = screen->snackBar();
            s.exportCsv = [screen] { screen->exportCsv(); };
            s.headers = FilteredJournalEntriesController::csvHeaders();
            s.batches = store.container.read(filteredJournalEntriesProvider).csvBatches();
            break;
        }
        case Export::dailySummary: {
            const QDate today = toQDateTime(bench::historyEnd()).date();
            DailyIncomeFiltersState filters = DailyIncomeFiltersState::initial(today);
            filters.period = DailyIncomePeriod::custom;
            filters.customFrom = today.addDays(-365);
            filters.customTo = today;
            store.container.read(dailyIncomeFiltersProvider).set(filters);
            auto* screen = new DailySummaryScreen(store.container);
            s.widget.reset(screen);
            s.snackBar = screen->snackBar();
            s.exportCsv = [screen] { screen->exportCsv(); };
            s.headers = dailyIncomeCsvHeaders();
            s.batches = dailyIncomeCsvBatches(
                store.container, store.container.read(dailyIncomeSummaryProvider).state().query, 0);
            break;
        }
    }
    s.widget->resize(1366, 768);
    s.widget->show();
    QApplication::processEvents();
    return s;
}

qint64 linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.readAll().count('\n');
}

// The longest the window waits while the whole year is exported from its screen (the press, the
// file written on a worker, the notice), against the baseline of the same rows read and written
// on the window's thread, as the exports did before. Arguments: the export, then 1 for the
// screen's export, 0 for the baseline.
void BM_ExportUiBlock(benchmark::State& state) {
    ShopYear& store = shopYear();
    const auto kind = static_cast<Export>(state.range(0));
    const bool worker = state.range(1) == 1;
    state.SetLabel(QStringLiteral("%1, %2")
                       .arg(QString::fromLatin1(nameOf(kind)),
                            worker ? QStringLiteral("worker") : QStringLiteral("window thread"))
                       .toStdString());
    const QString path = store.env.path(QStringLiteral("export.csv"));
    double longest = 0;
    qint64 lines = 0;
    QElapsedTimer whole;
    qint64 wholeNs = 0;
    for (auto _ : state) {
        ExportScreen screen = openExport(store, kind);
        QFile::remove(path);
        screen.snackBar->showMessage(QString());
        store.env.fileDialogs().nextPath = path;
        whole.start();
        double block = 0;
        if (worker) {
            block = longestBlockMs([&] { screen.exportCsv(); },
                                   [&] { return !screen.snackBar->text().isEmpty(); });
            if (!screen.snackBar->text().startsWith(QStringLiteral("تم"))) {
                state.SkipWithError(screen.snackBar->text().toStdString().c_str());
                break;
            }
        } else {
            SqliteDatabase& sql = *store.db->operationalDatabase();
            block = longestBlockMs(
                [&] {
                    const auto batches = screen.batches;
                    CsvExportService::writeCsv(path, screen.headers,
                                               [&] { return batches(sql); });
                },
                [] { return true; });
        }
        wholeNs += whole.nsecsElapsed();
        state.SetIterationTime(block / 1000);
        longest = std::max(longest, block);
        lines = linesOf(path) - 1;
    }
    state.counters["longest_block_ms"] = longest;
    state.counters["export_ms"] =
        benchmark::Counter(static_cast<double>(wholeNs) / 1e6 / static_cast<double>(state.iterations()));
    state.counters["rows"] = static_cast<double>(lines);
}
BENCHMARK(BM_ExportUiBlock)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The longest the window waits while a backup of 50,000 products and 20,000 customers is made,
// from the press to the message; the baseline (argument 0) builds and encodes the same document
// on the window's thread, as the backup did before.
void BM_BackupUiBlock(benchmark::State& state) {
    ShopYear& store = shopYear();
    const bool worker = state.range(0) == 1;
    state.SetLabel(worker ? "worker" : "window thread");
    BackupCenterController& backups = store.container.read(backupCenterProvider);
    double longest = 0;
    for (auto _ : state) {
        double block = 0;
        if (worker) {
            std::optional<QCoro::Task<std::optional<QString>>> run;
            block = longestBlockMs([&] { run.emplace(backups.createBackup()); },
                                   [&] { return !backups.state().isRunning; });
            if (!backups.state().lastMessage ||
                !backups.state().lastMessage->startsWith(QStringLiteral("تم"))) {
                state.SkipWithError(backups.state().lastMessage.value_or(QString()).toStdString().c_str());
                break;
            }
        } else {
            block = longestBlockMs(
                [&] {
                    BackupSources sources;
                    const ProductCatalogState& catalog =
                        store.container.read(productCatalogProvider).state();
                    sources.products = catalog.products;
                    sources.categories = catalog.categories;
                    sources.customers = store.container.read(customersProvider).state().customers;
                    sources.users = store.container.read(usersProvider).state();
                    const QByteArray content = BackupDocument::encode(
                        BackupDocument::build(sources, store.env.clock().now()));
                    benchmark::DoNotOptimize(content);
                },
                [] { return true; });
        }
        state.SetIterationTime(block / 1000);
        longest = std::max(longest, block);
    }
    state.counters["longest_block_ms"] = longest;
    state.counters["products"] = static_cast<double>(
        store.container.read(productCatalogProvider).state().products.size());
    state.counters["customers"] = static_cast<double>(
        store.container.read(customersProvider).state().customers.size());
}
BENCHMARK(BM_BackupUiBlock)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
