#include "bench_support.h"
#include "year_history.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"
#include "core/state/provider_container.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/sales_invoice/data/sale_rows.h"
#include "features/stock/application/stock_providers.h"
#include "features/sync/application/sync_providers.h"
#include "features/sync/data/offline_sales_queue.h"
#include "features/work_sessions/application/work_sessions_providers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace dovrel {
namespace {

using bench::kLines;
using bench::kProducts;

// A signed-in store holding a year's history of the given number of sales (none: an empty
// store with the same catalog and customers), its controllers restored and a shift open. With
// `older`, it keeps the indexes of the version before the covering ones.
struct Store : bench::BenchStore {
    Store(int sales, bool older) {
        // The year's sales are on two branches, which the store lists as a shop of two does;
        // the empty store lists them too, so that both sales pass the same branch check.
        db->runInOperationalTransaction([](SqliteDatabase& sql) {
            sql.exec(QStringLiteral("INSERT INTO branches (id, name) VALUES ('branch-main', "
                                    "'الفرع الرئيسي'), ('branch-east', 'فرع الشرق')"));
        });
        if (older) {
            db->runInOperationalTransaction(
                [](SqliteDatabase& sql) { bench::useVersion6Layout(sql); });
        }
        if (sales > 0) {
            bench::seedYearOfHistory(*this, {sales, sales / 5, sales / 5});
        } else {
            db->runInOperationalTransaction(
                [&](SqliteDatabase& sql) { bench::seedHistory(sql, 0, 0); });
        }
        if (!container.read(workSessionsProvider).openShift(std::nullopt, 0)) std::abort();
        // The running program's event loop builds the catalog's index a second after start;
        // until then a look-up reads the list product by product. The counter is measured as
        // it sells all day, with the index whole.
        QElapsedTimer waited;
        waited.start();
        while (!catalog().index()->isComplete()) {
            if (waited.elapsed() > 60000) std::abort();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        for (int i = 0; i < kLines; ++i) {
            Product p = catalog().state().products[i * 9973 % kProducts];
            cart.append(CartItem{p, 2, p.price});
        }
        // One sale first, so that every controller it touches has read its history.
        sell();
    }
    SalesController& sales() { return container.read(salesProvider); }
    ProductCatalogController& catalog() { return container.read(productCatalogProvider); }
    Sale creditSale() {
        Sale sale = sales().state().draft;
        sale.id = QStringLiteral("sale-bench");
        sale.customerId = QStringLiteral("customer-17");
        sale.total = sale.subtotal = 15000;
        sale.shiftId = container.read(workSessionsProvider).activeShift()->id;
        return sale;
    }
    // A counter checkout: the cart of five lines becomes the draft, which is recorded for a
    // named customer on credit (stock, balance, movements, journal, shift, audit, the queued
    // job and the sale itself).
    bool sell() {
        sales().createDraftFromPos(cart, QStringLiteral("زبون 17"), OrderType::cash);
        sales().setPaymentMethod(QStringLiteral("credit"), QStringLiteral("آجل"));
        return sales().saveCurrentSaleAndReturn().has_value();
    }

    QList<CartItem> cart;
};

// Built once per history and layout (0 the version before the covering indexes, 1 this one)
// and shared by the benchmarks of that history.
Store& storeWith(int sales, std::int64_t layout = 1) {
    static std::map<std::pair<int, std::int64_t>, std::unique_ptr<Store>> stores;
    // Gone with the application, before the statics that its objects rely on.
    if (stores.empty()) qAddPostRoutine([] { stores.clear(); });
    auto& store = stores[{sales, layout}];
    if (!store) store = std::make_unique<Store>(sales, layout == 0);
    return *store;
}

constexpr int kYear = 100000;

// Wall and CPU seconds of one call.
struct Spent {
    double wall = 0;
    double cpu = 0;
};

double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <typename Work>
Spent spent(Work work) {
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = cpuNow();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(),
            cpuNow() - cpu};
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The medians of two alternating measures, each in milliseconds, and their ratios.
void reportPair(benchmark::State& state, const char* first, const std::vector<Spent>& a,
                const char* second, const std::vector<Spent>& b) {
    const auto wallOf = [](const std::vector<Spent>& list) {
        std::vector<double> out;
        for (const Spent& s : list) out.push_back(s.wall);
        return median(out);
    };
    const auto cpuOf = [](const std::vector<Spent>& list) {
        std::vector<double> out;
        for (const Spent& s : list) out.push_back(s.cpu);
        return median(out);
    };
    const std::string x(first), y(second);
    state.counters[x + "_ms"] = wallOf(a) * 1e3;
    state.counters[x + "_cpu_ms"] = cpuOf(a) * 1e3;
    state.counters[y + "_ms"] = wallOf(b) * 1e3;
    state.counters[y + "_cpu_ms"] = cpuOf(b) * 1e3;
    state.counters["ratio"] = wallOf(b) > 0 ? wallOf(a) / wallOf(b) : 0;
    state.counters["ratio_cpu"] = cpuOf(b) > 0 ? cpuOf(a) / cpuOf(b) : 0;
}

// Rows inserted, updated or deleted on the store's connection so far; reported per iteration so
// that the sale and its bare baseline can be seen to write the same number of rows.
std::int64_t rowsChanged(Store& store) {
    const auto row = store.db->operationalDatabase()->queryFirst(
        QStringLiteral("SELECT total_changes() AS n"));
    return row ? row->requiredInt(QStringLiteral("n")) : 0;
}

void reportRowsPerIteration(benchmark::State& state, std::int64_t rows) {
    state.counters["rows_per_iteration"] =
        static_cast<double>(rows) / static_cast<double>(std::max<benchmark::IterationCount>(
                                        state.iterations(), 1));
}

// A counter checkout recorded (Store::sell). Argument: the sales of the year stored before.
void BM_RecordSale(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)));
    const std::int64_t rowsBefore = rowsChanged(store);
    for (auto _ : state) {
        if (!store.sell()) state.SkipWithError("the sale was not recorded");
    }
    reportRowsPerIteration(state, rowsChanged(store) - rowsBefore);
}
BENCHMARK(BM_RecordSale)->Arg(0)->Arg(10000)->Arg(kYear)->MinTime(4)->Unit(benchmark::kMillisecond);

// The same checkout in a store holding a year of history and in an empty one, in turns, so that
// both meet the same machine. The time is the full store's; the counters give both medians and
// their ratio. Argument: the layout.
void BM_SaleWithHistory(benchmark::State& state) {
    Store& empty = storeWith(0, state.range(0));
    Store& full = storeWith(kYear, state.range(0));
    std::vector<Spent> emptyTimes, fullTimes;
    for (auto _ : state) {
        bool stored = false;
        emptyTimes.push_back(spent([&] { stored = empty.sell(); }));
        if (!stored) state.SkipWithError("the sale was not recorded in the empty store");
        const Spent f = spent([&] { stored = full.sell(); });
        if (!stored) state.SkipWithError("the sale was not recorded in the full store");
        fullTimes.push_back(f);
        state.SetIterationTime(f.wall);
    }
    reportPair(state, "full", fullTimes, "empty", emptyTimes);
}
BENCHMARK(BM_SaleWithHistory)
    ->Arg(0)
    ->Arg(1)
    ->MinTime(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A shop offline for a while: an empty history but the given number of sales still waiting for
// the server, the waiting list and its count on screen.
Store& offlineStoreWith(int waitingJobs) {
    static std::map<int, std::unique_ptr<Store>> stores;
    if (stores.empty()) qAddPostRoutine([] { stores.clear(); });
    auto& store = stores[waitingJobs];
    if (store) return *store;
    store = std::make_unique<Store>(0, false);
    store->db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        sql.exec(bench::sequence(waitingJobs) +
                 QStringLiteral("INSERT INTO offline_sales_queue (id, operation_type, "
                                "reference_id, document_number, status, retry_count, "
                                "created_at, updated_at) SELECT 'queue-sale-old-' || n, 'sale', "
                                "'old-' || n, 'SAL-' || n, 'pending', 0, "
                                "'2026-04-18T10:00:00.000', '2026-04-18T10:00:00.000' FROM seq;"));
        sql.exec(bench::sequence(waitingJobs) +
                 QStringLiteral("INSERT INTO offline_sale_payloads (job_id, payload) SELECT "
                                "'queue-sale-old-' || n, json_object('id', 'old-' || n, "
                                "'total', 15000.0) FROM seq;"));
    });
    store->container.read(offlineSyncQueueProvider).refresh();
    if (store->container.read(pendingSyncJobsCountProvider).state() < waitingJobs) std::abort();
    return *store;
}

// The same sale in a shop whose queue holds the given number of waiting jobs, with the turn of
// the event loop after it that brings the new job into the waiting list and its count.
void BM_RecordSaleWhileOffline(benchmark::State& state) {
    Store& store = offlineStoreWith(static_cast<int>(state.range(0)));
    SalesController& sales = store.sales();
    const int before = store.container.read(pendingSyncJobsCountProvider).state();
    for (auto _ : state) {
        sales.createDraftFromPos(store.cart, QStringLiteral("زبون 17"), OrderType::cash);
        sales.setPaymentMethod(QStringLiteral("credit"), QStringLiteral("آجل"));
        if (!sales.saveCurrentSaleAndReturn()) state.SkipWithError("the sale was not recorded");
        QCoreApplication::processEvents();
    }
    const int listed = store.container.read(pendingSyncJobsCountProvider).state();
    if (listed - before != state.iterations()) state.SkipWithError("a sale is not in the queue");
    state.counters["waiting_jobs_after"] = listed;
}
BENCHMARK(BM_RecordSaleWhileOffline)->Arg(0)->Arg(10000)->MinTime(2)->Unit(benchmark::kMillisecond);

// The tables a recorded sale adds rows to, and the column that keys each row.
const std::vector<std::pair<QString, QString>>& saleTables() {
    static const std::vector<std::pair<QString, QString>> tables = {
        {QStringLiteral("sales"), QStringLiteral("id")},
        {QStringLiteral("stock_movements"), QStringLiteral("id")},
        {QStringLiteral("journal_entries"), QStringLiteral("id")},
        {QStringLiteral("journal_lines"), QStringLiteral("entry_id")},
        {QStringLiteral("audit_entries"), QStringLiteral("id")},
        {QStringLiteral("offline_sales_queue"), QStringLiteral("id")},
        {QStringLiteral("offline_sale_payloads"), QStringLiteral("job_id")},
    };
    return tables;
}

// A column whose value SQLite gives each new row (a movement's place in the list).
bool givenBySqlite(const QString& table, const QString& column) {
    return table == QLatin1String("stock_movements") && column == QLatin1String("position");
}

std::int64_t lastRowid(SqliteDatabase& sql, const QString& table) {
    return sql.queryFirst(QStringLiteral("SELECT coalesce(max(rowid), 0) AS n FROM %1").arg(table))
        ->requiredInt(QStringLiteral("n"));
}

// The baseline of a recorded sale: one plain SQLite transaction, its statements prepared once,
// that writes the very rows the program's last sale wrote on this store (each table's new rows
// copied under new keys, JSON and columns as they are) and makes the same updates (five stock
// quantities, the customer's balance, the open shift's record).
class BareSale {
public:
    BareSale(Store& store, const std::map<QString, std::int64_t>& before)
        : sql_(*store.db->operationalDatabase()) {
        for (const auto& [table, key] : saleTables()) {
            Copies copies{key, {}, {}};
            for (const DbRow& row :
                 sql_.query(QStringLiteral("SELECT * FROM %1 WHERE rowid > ?").arg(table),
                            {before.at(table)})) {
                copies.rows.append(row);
            }
            if (copies.rows.isEmpty()) std::abort();
            QStringList columns, marks;
            for (auto& row : copies.rows) {
                DbRow copied;
                for (const auto& [column, value] : row.columns()) {
                    if (!givenBySqlite(table, column)) copied.append(column, value);
                }
                row = std::move(copied);
            }
            for (const auto& [column, value] : copies.rows.first().columns()) {
                columns << column;
                marks << QStringLiteral("?");
            }
            copies.insert = std::make_unique<SqliteStatement>(sql_.prepare(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))));
            tables_.push_back(std::move(copies));
        }
        for (const CartItem& item : store.cart) products_ << item.product.id;
        shiftData_ = sql_.queryFirst(QStringLiteral(
                                         "SELECT data FROM work_shifts WHERE status = 'open'"))
                         ->requiredText(QStringLiteral("data"));
    }

    void run() {
        const QString suffix = QStringLiteral("-bare-%1").arg(++count_);
        SqliteTransaction transaction(sql_);
        for (const QString& product : products_) {
            quantity_.bindAll({product});
            quantity_.run();
            quantity_.reset();
        }
        customer_.run();
        customer_.reset();
        shift_.bindAll({shiftData_});
        shift_.run();
        shift_.reset();
        for (Copies& copies : tables_) {
            for (const DbRow& row : std::as_const(copies.rows)) {
                QList<SqlValue> values;
                for (const auto& [column, value] : row.columns()) {
                    values << (column == copies.key
                                   ? SqlValue(std::get<QString>(value) + suffix)
                                   : value);
                }
                copies.insert->bindAll(values);
                copies.insert->run();
                copies.insert->reset();
            }
        }
        transaction.commit();
    }

private:
    struct Copies {
        QString key;
        QList<DbRow> rows;
        std::unique_ptr<SqliteStatement> insert;
    };
    SqliteDatabase& sql_;
    std::vector<Copies> tables_;
    QStringList products_;
    QString shiftData_;
    SqliteStatement quantity_ = sql_.prepare(
        QStringLiteral("UPDATE branch_stock SET quantity = quantity - 2 WHERE branch_id = "
                       "'branch-main' AND product_id = ?"));
    SqliteStatement customer_ = sql_.prepare(
        QStringLiteral("UPDATE customers SET balance = balance + 15000, last_transaction_at = "
                       "'2026-04-19T10:30:00.000' WHERE id = 'customer-17'"));
    SqliteStatement shift_ =
        sql_.prepare(QStringLiteral("UPDATE work_shifts SET data = ? WHERE status = 'open'"));
    int count_ = 0;
};

// The program's checkout against its bare baseline on the store of a year, in turns. The time
// is the program's; the counters give both medians, their ratio and the rows each writes.
void BM_SaleAgainstBareTransaction(benchmark::State& state) {
    Store& store = storeWith(kYear);
    SqliteDatabase& sql = *store.db->operationalDatabase();
    std::map<QString, std::int64_t> before;
    for (const auto& table : saleTables()) before[table.first] = lastRowid(sql, table.first);
    const std::int64_t rowsBefore = rowsChanged(store);
    if (!store.sell()) std::abort();
    const std::int64_t saleRows = rowsChanged(store) - rowsBefore;
    BareSale bare(store, before);
    const std::int64_t bareBefore = rowsChanged(store);
    bare.run();
    const std::int64_t bareRows = rowsChanged(store) - bareBefore;
    std::vector<Spent> program, baseline;
    for (auto _ : state) {
        bool stored = false;
        const Spent p = spent([&] { stored = store.sell(); });
        if (!stored) state.SkipWithError("the sale was not recorded");
        program.push_back(p);
        baseline.push_back(spent([&] { bare.run(); }));
        state.SetIterationTime(p.wall);
    }
    reportPair(state, "program", program, "bare", baseline);
    state.counters["program_rows"] = static_cast<double>(saleRows);
    state.counters["bare_rows"] = static_cast<double>(bareRows);
}
BENCHMARK(BM_SaleAgainstBareTransaction)
    ->MinTime(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Bytes of the store's pages in use, per table with its indexes.
std::map<QString, double> bytesInUse(SqliteDatabase& sql) {
    std::map<QString, double> bytes;
    for (const DbRow& row :
         sql.query(QStringLiteral("SELECT coalesce(m.tbl_name, s.name) AS owner, "
                                  "sum(s.pgsize) AS size FROM dbstat s LEFT JOIN sqlite_master "
                                  "m ON m.name = s.name GROUP BY owner"))) {
        bytes[row.requiredText(QStringLiteral("owner"))] = row.requiredNumber(QStringLiteral("size"));
    }
    const auto pages = sql.queryFirst(QStringLiteral(
        "SELECT (SELECT page_count FROM pragma_page_count) - (SELECT freelist_count FROM "
        "pragma_freelist_count) AS used, (SELECT page_size FROM pragma_page_size) AS size"));
    bytes[QString()] = pages->requiredNumber(QStringLiteral("used")) *
                       pages->requiredNumber(QStringLiteral("size"));
    return bytes;
}

// How much the store of a year grows per recorded sale once the server has confirmed it (as
// the push marks its job), and while it still waits; per table beside the whole. Argument: the
// layout.
void BM_BytesPerSale(benchmark::State& state) {
    Store& store = storeWith(kYear, state.range(0));
    SqliteDatabase& sql = *store.db->operationalDatabase();
    LocalDatabaseService& db = *store.db;
    constexpr int kSales = 1000;
    const auto push = [&] {
        for (const OfflineSyncJob& job : fetchUnsyncedJobs(db)) {
            markJobStatus(db, job.id, SyncQueueStatus::synced);
        }
    };
    for (auto _ : state) {
        push();
        const auto before = bytesInUse(sql);
        for (int i = 0; i < kSales; ++i) {
            if (!store.sell()) state.SkipWithError("the sale was not recorded");
        }
        const auto waiting = bytesInUse(sql);
        push();
        const auto after = bytesInUse(sql);
        const auto perSale = [&](const std::map<QString, double>& at, const QString& table) {
            const auto was = before.find(table);
            return (at.at(table) - (was == before.end() ? 0.0 : was->second)) / kSales;
        };
        state.counters["bytes_per_sale"] = perSale(after, QString());
        state.counters["while_waiting"] = perSale(waiting, QString());
        for (const char* table :
             {"sales", "offline_sales_queue", "offline_sale_payloads", "stock_movements",
              "journal_entries", "journal_lines", "audit_entries"}) {
            state.counters[table] = perSale(after, QString::fromLatin1(table));
        }
    }
}
BENCHMARK(BM_BytesPerSale)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The parts of a recording, each alone on the same store, to see which one
// grows.
void BM_AuditEntry(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)));
    AuditLogController& audit = store.container.read(auditLogProvider);
    AuditLogController::RecordArgs args;
    args.action = AuditLogAction::recordSale;
    args.module = QStringLiteral("sales");
    for (auto _ : state) audit.record(args);
}
BENCHMARK(BM_AuditEntry)->Arg(10000)->Arg(100000)->MinTime(4)->Unit(benchmark::kMillisecond);

void BM_CustomerBalance(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)));
    CustomersController& customers = store.container.read(customersProvider);
    for (auto _ : state) {
        if (!customers.adjustBalance(QStringLiteral("customer-17"), 1)) std::abort();
    }
}
BENCHMARK(BM_CustomerBalance)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StockMovements(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)));
    StockMovementsController& movements = store.container.read(stockMovementsProvider);
    Sale sale = store.creditSale();
    sale.items = {SaleItem{QStringLiteral("line"), QStringLiteral("product-1"), {}, {}, 1, 1, 0}};
    static int n = 0;  // ids stay new across the benchmark's repeated runs
    for (auto _ : state) {
        sale.id = QStringLiteral("sale-movements-%1").arg(++n);
        movements.recordSale(sale);
    }
}
BENCHMARK(BM_StockMovements)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_JournalEntry(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)));
    JournalEntriesController& journal = store.container.read(journalEntriesProvider);
    Sale sale = store.creditSale();
    static int n = 0;
    for (auto _ : state) {
        sale.id = QStringLiteral("sale-journal-%1").arg(++n);
        if (!journal.recordSale(sale)) std::abort();
    }
}
BENCHMARK(BM_JournalEntry)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ShiftTotals(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)));
    WorkSessionsController& shifts = store.container.read(workSessionsProvider);
    const Sale sale = store.creditSale();
    for (auto _ : state) shifts.recordSale(sale);
}
BENCHMARK(BM_ShiftTotals)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Start-up: what the sale controller reads from the stored sales when it is
// built.
void BM_RestoreSales(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        store.container.invalidate(salesProvider);
        benchmark::DoNotOptimize(store.sales().state().draft.invoiceNumber.size());
        state.PauseTiming();
        QCoreApplication::processEvents();  // the dropped controller goes
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RestoreSales)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
