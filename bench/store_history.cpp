#include "bench_support.h"
#include "core/database/operational_schema.h"
#include "core/database/sqlite_database.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/presentation/account_movements_screen.h"
#include "features/accounts/presentation/journal_entry_list_model.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/presentation/branches_screen.h"
#include "features/branches/presentation/branches_table_delegate.h"
#include "features/sync/application/sync_providers.h"
#include "features/sync/domain/offline_sale_payload.h"
#include "shell/shell_branch_activity.h"
#include "support/await_task.h"
#include "support/fake_platform_server.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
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

// A sale of five lines as the counter records it.
Sale fiveLineSale(int n) {
    Sale sale;
    sale.id = QStringLiteral("sale-%1").arg(n);
    sale.invoiceNumber = QStringLiteral("SAL-20260418-%1").arg(n, 4, 10, QLatin1Char('0'));
    sale.createdAt = localTime(2026, 4, 18, 10) + std::chrono::seconds(n);
    sale.customerId = QStringLiteral("cash-customer");
    sale.customerName = QStringLiteral("عميل نقدي");
    sale.branchId = QStringLiteral("branch-main");
    sale.type = SaleType::cash;
    for (int i = 0; i < bench::kLines; ++i) {
        const int product = (n * bench::kLines + i) % bench::kProducts;
        sale.items.append({QStringLiteral("sale-item-product-%1-%2").arg(product).arg(i),
                           QStringLiteral("product-%1").arg(product),
                           QStringLiteral("منتج رقم %1").arg(product), QStringLiteral("قطعة"), 2,
                           1500.0, 0.0});
    }
    sale.subtotal = sale.total = sale.paidAmount = 15000.0;
    sale.paymentMethodId = QStringLiteral("cash");
    sale.paymentMethodName = QStringLiteral("نقدي");
    return sale;
}

// A year of a shop: 100k sales with their movements and journal entries, 50k products, 20k
// customers, a second branch, and every sale's job in the server queue, the newest `waiting`
// of them not yet synced. Signed in as "admin" against a fake server that stores nothing.
struct Year : bench::TranslatedBenchStore {
    explicit Year(int sales, int waiting) {
        server.start();
        server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/sync/push-sales"),
                  test::FakePlatformServer::Answer::json(200, {{"synced_ids", nlohmann::ordered_json::array()}}));
        AuthSession session = bench::benchStoreSession();
        session.username = QStringLiteral("admin");
        session.baseUrl = server.baseUrl();
        container.read(authSessionProvider).save(session);
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            if (sales > 0) bench::seedHistory(sql, sales, 0);
            sql.exec(QStringLiteral(
                "INSERT INTO branches (id, name, is_active, is_primary) VALUES "
                "('branch-main', 'الفرع الرئيسي', 1, 1), ('branch-2', 'فرع المنصور', 1, 0)"));
            SqliteStatement insert = sql.prepare(QStringLiteral(
                "INSERT INTO offline_sales_queue (id, operation_type, reference_id, "
                "document_number, payload, status, retry_count, error_message, created_at, "
                "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (int n = 1; n <= std::max(sales, waiting); ++n) {
                const Sale sale = fiveLineSale(n);
                OfflineSyncJob job = offlineJobForSale(sale, sale.createdAt);
                if (n <= std::max(sales, waiting) - waiting) job.status = SyncQueueStatus::synced;
                const DbRow row = job.toRow();
                QList<SqlValue> values;
                for (const auto& [column, value] : row.columns()) values << value;
                insert.bindAll(values);
                insert.run();
                insert.reset();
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
    for (const QString& typed : {QStringLiteral("jrn-20260418-0042"), QStringLiteral("بيع sal-20260418-7")}) {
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
    state.counters["listed_after_last_key"] = screen->model()->rowCount();
    screen.reset();
    QApplication::processEvents();
}
BENCHMARK(BM_MovementsKeystroke)->Arg(100000)->Arg(0)->Iterations(340)->Unit(benchmark::kMillisecond);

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
                    "SELECT id, CAST(payload AS BLOB) FROM offline_sales_queue WHERE status < "
                    "'synced' OR status > 'synced' ORDER BY created_at DESC"));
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

// Opening a year's store of the previous version: the journal's searched text and sums
// filled and indexed, and the branches' documents counted, once. Each run opens a fresh copy
// of the same file.
void BM_UpgradeYearStore(benchmark::State& state) {
    QTemporaryDir folder;
    const QString previous = folder.filePath(QStringLiteral("previous.sqlite"));
    {
        auto db = SqliteDatabase::open(previous);
        prepareOperationalDatabase(*db);
        db->exec(QStringLiteral("BEGIN"));
        bench::seedHistory(*db, 100000, 100000);
        db->exec(QStringLiteral(
            "INSERT INTO purchases (id, created_at, branch_id, is_draft, data) "
            "SELECT 'purchase-' || rowid, created_at, branch_id, 0, '{}' FROM sales "
            "WHERE rowid % 20 = 0;"
            "INSERT INTO held_invoices (id, created_at, branch_id, data) VALUES "
            "('cart-1', '2026-04-18T10:00:00.000', 'branch-main', '{}');"
            "COMMIT;"));
        // Back to the previous version's layout.
        db->exec(QStringLiteral(
            "DROP INDEX journal_entries_listing;"
            "ALTER TABLE journal_entries DROP COLUMN search_text;"
            "ALTER TABLE journal_entries DROP COLUMN total_debit;"
            "ALTER TABLE journal_entries DROP COLUMN total_credit;"
            "DROP TABLE branch_document_counts;"));
        for (const char* table : {"sales", "purchases", "held_invoices"}) {
            for (const char* trigger : {"in", "out", "moved"}) {
                db->exec(QStringLiteral("DROP TRIGGER %1_counted_%2")
                             .arg(QLatin1String(table), QLatin1String(trigger)));
            }
        }
        db->setUserVersion(6);
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE); VACUUM;"));
    }
    const QString copy = folder.filePath(QStringLiteral("store.sqlite"));
    for (auto _ : state) {
        state.PauseTiming();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            QFile::remove(copy + suffix);
        }
        QFile::copy(previous, copy);
        state.ResumeTiming();
        auto db = SqliteDatabase::open(copy);
        prepareOperationalDatabase(*db);
        state.PauseTiming();
        if (db->userVersion() != kOperationalSchemaVersion) state.SkipWithError("not upgraded");
        state.counters["sales_counted"] = static_cast<double>(
            db->queryFirst(QStringLiteral("SELECT sum(n) AS n FROM branch_document_counts "
                                          "WHERE kind = 'sale'"))
                ->requiredInt(QStringLiteral("n")));
        state.counters["file_mb"] = static_cast<double>(QFileInfo(previous).size()) / 1e6;
        db.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpgradeYearStore)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
