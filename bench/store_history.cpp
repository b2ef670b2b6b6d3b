#include "bench_support.h"
#include "year_history.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "features/accounts/data/journal_entry_pages.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/presentation/account_movements_screen.h"
#include "features/accounts/presentation/journal_entry_list_model.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/presentation/branches_screen.h"
#include "features/branches/presentation/branches_table_delegate.h"
#include "features/sync/application/sync_providers.h"
#include "shell/shell_branch_activity.h"
#include "support/await_task.h"
#include "support/fake_platform_server.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

namespace dovrel {
namespace {

using Clock = std::chrono::steady_clock;

double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times of each piece of work, reported as their median, 99th percentile and maximum.
struct Times {
    std::vector<double> wall;
    std::vector<double> cpu;

    template <typename Work>
    void measure(Work&& work) {
        const auto start = Clock::now();
        const double cpuStart = cpuNow();
        work();
        cpu.push_back(cpuNow() - cpuStart);
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    void report(benchmark::State& state) {
        const auto at = [](std::vector<double> v, std::size_t percent) {
            std::sort(v.begin(), v.end());
            return v[std::min(v.size() - 1, v.size() * percent / 100)];
        };
        if (wall.empty()) return;
        state.counters["p50_ms"] = at(wall, 50);
        state.counters["p99_ms"] = at(wall, 99);
        state.counters["max_ms"] = *std::max_element(wall.begin(), wall.end());
        state.counters["cpu_p50_ms"] = at(cpu, 50);
        state.counters["cpu_p99_ms"] = at(cpu, 99);
    }
};

// A year of a shop (bench::seedYearOfHistory: 100k sales with their movements, journal
// entries, audit entries and confirmed queue jobs, every row as the program writes it; 50k
// products, 20k customers, two branches), and `waiting` more sales of the following day whose
// queued jobs the server has not confirmed yet. Signed in as "admin" against a fake server that
// confirms nothing.
struct Year : bench::TranslatedBenchStore {
    Year(int sales, int waiting) {
        server.start();
        server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/sync/push-sales"),
                  test::FakePlatformServer::Answer::json(
                      200, {{"synced_ids", nlohmann::ordered_json::array()}}));
        AuthSession session = bench::benchStoreSession();
        session.username = QStringLiteral("admin");
        session.baseUrl = server.baseUrl();
        container.read(authSessionProvider).save(session);
        if (sales > 0) {
            bench::seedYearOfHistory(*this, {sales, sales / 5, sales / 5});
        } else {
            db->runInOperationalTransaction(
                [&](SqliteDatabase& sql) { bench::seedHistory(sql, 0, 0); });
        }
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            sql.exec(QStringLiteral(
                "INSERT INTO branches (id, name, is_active, is_primary) VALUES "
                "('branch-main', 'الفرع الرئيسي', 1, 1), ('branch-east', 'فرع المنصور', 1, 0)"));
            for (int n = sales + 1; n <= sales + waiting; ++n) {
                const TimePoint at = bench::historyEnd() + std::chrono::seconds(n - sales);
                insertOfflineJob(sql, offlineJobForSale(bench::yearSale(n, at), at));
            }
        });
        container.read(accountsProvider);
    }

    test::FakePlatformServer server;
};

Year& year() {
    static std::unique_ptr<Year> store;
    if (!store) {
        store = std::make_unique<Year>(100000, 10000);
        qAddPostRoutine([] { store.reset(); });
    }
    return *store;
}

Year& emptyYear() {
    static std::unique_ptr<Year> store;
    if (!store) {
        store = std::make_unique<Year>(0, 0);
        qAddPostRoutine([] { store.reset(); });
    }
    return *store;
}

Year& storeOf(const benchmark::State& state) { return state.range(0) > 0 ? year() : emptyYear(); }

void press(QWidget* widget, Qt::Key key, const QString& text = QString()) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &event);
}

// One key typed in the movements search, the list, the cards and the paint after it: a
// number typed a character at a time, then erased, then a description.
void BM_MovementsKeystroke(benchmark::State& state) {
    Year& store = storeOf(state);
    auto screen = std::make_unique<AccountMovementsScreen>(store.container);
    screen->resize(1366, 768);
    screen->show();
    QApplication::processEvents();
    QLineEdit* search = screen->searchField();
    QList<std::pair<Qt::Key, QString>> keys;
    for (const QString& typed : {QStringLiteral("jrn-20251103-4242"), QStringLiteral("بيع sal-2025")}) {
        for (const QChar ch : typed) keys.append({Qt::Key_unknown, QString(ch)});
        for (qsizetype i = 0; i < typed.size(); ++i) keys.append({Qt::Key_Backspace, QString()});
    }
    Times times;
    qsizetype at = 0;
    for (auto _ : state) {
        const auto& [key, text] = keys[at++ % keys.size()];
        times.measure([&] {
            press(search, key, text);
            QApplication::processEvents();
        });
    }
    times.report(state);
    // A large journal's answer comes from a worker: the last key's, once it has come.
    const auto settle = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < settle) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    state.counters["listed_after_last_key"] = screen->model()->rowCount();
    screen.reset();
    QApplication::processEvents();
}
BENCHMARK(BM_MovementsKeystroke)->Arg(100000)->Arg(0)->Iterations(340)->Unit(benchmark::kMillisecond);

// What the worker reads for each of those keys, through a connection of its own: the first
// page and the sums, the wait before the list shows a key's answer.
void BM_MovementsListingRead(benchmark::State& state) {
    Year& store = storeOf(state);
    const std::unique_ptr<SqliteDatabase> db =
        SqliteDatabase::open(store.db->operationalDatabase()->path());
    QStringList searches;
    for (const QString& typed : {QStringLiteral("jrn-20251103-4242"), QStringLiteral("بيع sal-2025")}) {
        for (qsizetype n = 1; n <= typed.size(); ++n) searches << typed.left(n);
        for (qsizetype n = typed.size() - 1; n >= 0; --n) searches << typed.left(n);
    }
    Times times;
    qsizetype at = 0;
    for (auto _ : state) {
        JournalEntryFiltersState filters;
        filters.searchQuery = searches[at++ % searches.size()];
        times.measure([&] {
            SqliteTransaction snapshot(*db);
            benchmark::DoNotOptimize(
                readJournalEntriesListing(*db, filters, JournalEntryListModel::pageSize));
        });
    }
    times.report(state);
}
BENCHMARK(BM_MovementsListingRead)
    ->Arg(100000)
    ->Iterations(116)
    ->Unit(benchmark::kMillisecond);

struct BranchesOnScreen {
    explicit BranchesOnScreen(Year& store)
        : activity(new ShellBranchActivity(store.container)),
          screen(std::make_unique<BranchesScreen>(store.container, activity)) {
        screen->resize(1366, 768);
        screen->show();
        QApplication::processEvents();
    }
    ~BranchesOnScreen() {
        screen.reset();
        QApplication::processEvents();
    }

    ShellBranchActivity* activity;
    std::unique_ptr<BranchesScreen> screen;
};

// The branches table's rows and counts read again and shown, as after a sale or a stock change.
void BM_BranchesRefresh(benchmark::State& state) {
    BranchesOnScreen shown(storeOf(state));
    Times times;
    for (auto _ : state) {
        times.measure([&] {
            Q_EMIT shown.activity->changed();
            QApplication::processEvents();
        });
    }
    times.report(state);
    state.counters["sales_of_main"] =
        shown.screen->table()->model()->index(0, 6).data().toString().toDouble();
}
BENCHMARK(BM_BranchesRefresh)->Arg(100000)->Arg(0)->Iterations(200)->Unit(benchmark::kMillisecond);

// A click on the select button of the other branch: the screen refreshes for the selected and
// for the current branch.
void BM_BranchesSelectClick(benchmark::State& state) {
    BranchesOnScreen shown(storeOf(state));
    Times times;
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        times.measure([&] {
            shown.screen->runAction(row, BranchRowAction::Select);
            QApplication::processEvents();
        });
    }
    times.report(state);
}
BENCHMARK(BM_BranchesSelectClick)
    ->Arg(100000)
    ->Arg(0)
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

// From the push's start to the request handed to the network: the waiting jobs read and
// marked, the queue shown, the body built. The server confirms nothing, so every job waits
// again, as failed, for the next iteration.
void BM_SyncPushPrepare(benchmark::State& state) {
    Year& store = year();
    SyncController& sync = store.container.read(syncProvider);
    store.container.read(pendingSyncJobsCountProvider);
    Times times;
    int sent = 0;
    for (auto _ : state) {
        std::optional<QCoro::Task<int>> push;
        times.measure([&] { push.emplace(sync.pushPendingSales()); });
        state.PauseTiming();
        test::awaitTask(std::move(*push), std::chrono::minutes(2));
        sent = static_cast<int>(store.server.requests().last().json().at("sales").size());
        state.ResumeTiming();
    }
    times.report(state);
    // The process's first push also takes the memory a backlog's request needs from the system.
    state.counters["first_ms"] = times.wall.front();
    state.counters["jobs_sent"] = sent;
    if (sent != state.range(0)) state.SkipWithError("not every waiting job was sent");
}
BENCHMARK(BM_SyncPushPrepare)->Arg(10000)->Iterations(7)->Unit(benchmark::kMillisecond);

// The floor beside it: the same jobs' payloads read and their status written in one bare
// transaction, with nothing built or shown.
void BM_SyncBareMark(benchmark::State& state) {
    Year& store = year();
    Times times;
    qsizetype bytes = 0;
    for (auto _ : state) {
        times.measure([&] {
            store.db->runInOperationalTransaction([&](SqliteDatabase& sql) {
                SqliteStatement read = sql.prepare(QStringLiteral(
                    "SELECT q.id, CAST(p.payload AS BLOB) FROM offline_sales_queue q JOIN "
                    "offline_sale_payloads p ON p.job_id = q.id WHERE q.status < 'synced' OR "
                    "q.status > 'synced' ORDER BY q.created_at DESC"));
                bytes = 0;
                while (read.step()) {
                    bytes += std::get<QByteArray>(read.columnValue(1)).size();
                }
                sql.execute(QStringLiteral(
                    "UPDATE offline_sales_queue SET status = 'syncing', error_message = NULL, "
                    "updated_at = '2026-04-19T10:00:00.000' WHERE status < 'synced' OR status > "
                    "'synced'"));
            });
        });
        state.PauseTiming();
        store.db->runInOperationalTransaction([](SqliteDatabase& sql) {
            sql.exec(QStringLiteral(
                "UPDATE offline_sales_queue SET status = 'failed' WHERE status = 'syncing'"));
        });
        state.ResumeTiming();
    }
    times.report(state);
    state.counters["payload_mb"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SyncBareMark)->Arg(10000)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
