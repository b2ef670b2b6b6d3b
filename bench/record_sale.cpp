#include "bench_support.h"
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
#include "features/work_sessions/application/work_sessions_providers.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

namespace dovrel {
namespace {

using bench::kLines;
using bench::kProducts;
using bench::seedHistory;

// A signed-in store with the seeded history, its controllers restored and a
// shift open.
struct Store : bench::BenchStore {
    Store(int history, int auditEntries) {
        db->runInOperationalTransaction(
            [&](SqliteDatabase& sql) { seedHistory(sql, history, auditEntries); });
        if (!container.read(workSessionsProvider).openShift(std::nullopt, 0)) std::abort();
        for (int i = 0; i < kLines; ++i) {
            Product p = catalog().state().products[i * 9973 % kProducts];
            cart.append(CartItem{p, 2, p.price});
        }
        // One sale first, so that every controller it touches has read its history.
        sales().createDraftFromPos(cart, QStringLiteral("زبون 17"), OrderType::cash);
        if (!sales().saveCurrentSaleAndReturn()) std::abort();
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

    QList<CartItem> cart;
};

// Built once per history and shared by the benchmarks of that history. The audit log holds
// 100,000 entries unless a benchmark asks for another number.
Store& storeWith(int sales, int auditEntries = 100000) {
    static std::map<std::pair<int, int>, std::unique_ptr<Store>> stores;
    // Gone with the application, before the statics that its objects rely on.
    if (stores.empty()) qAddPostRoutine([] { stores.clear(); });
    auto& store = stores[{sales, auditEntries}];
    if (!store) store = std::make_unique<Store>(sales, auditEntries);
    return *store;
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

// A counter checkout: the cart of five lines becomes the draft, which is recorded for a named
// customer on credit (stock, balance, movements, journal, shift, audit and the sale itself).
// Arguments: recorded sales, audit entries.
void BM_RecordSale(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SalesController& sales = store.sales();
    const std::int64_t rowsBefore = rowsChanged(store);
    for (auto _ : state) {
        sales.createDraftFromPos(store.cart, QStringLiteral("زبون 17"), OrderType::cash);
        sales.setPaymentMethod(QStringLiteral("credit"), QStringLiteral("آجل"));
        if (!sales.saveCurrentSaleAndReturn()) state.SkipWithError("the sale was not recorded");
    }
    reportRowsPerIteration(state, rowsChanged(store) - rowsBefore);
}
BENCHMARK(BM_RecordSale)
    ->Args({0, 0})
    ->Args({10000, 100000})
    ->Args({100000, 100000})
    ->MinTime(4)
    ->Unit(benchmark::kMillisecond);

// A shop offline for a while: an empty history but the given number of sales still waiting for
// the server, the waiting list and its count on screen.
Store& offlineStoreWith(int waitingJobs) {
    static std::map<int, std::unique_ptr<Store>> stores;
    if (stores.empty()) qAddPostRoutine([] { stores.clear(); });
    auto& store = stores[waitingJobs];
    if (store) return *store;
    store = std::make_unique<Store>(0, 0);
    store->db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        sql.exec(bench::sequence(waitingJobs) +
                 QStringLiteral("INSERT INTO offline_sales_queue (id, operation_type, "
                                "reference_id, document_number, payload, status, retry_count, "
                                "created_at, updated_at) SELECT 'queue-sale-old-' || n, 'sale', "
                                "'old-' || n, 'SAL-' || n, json_object('id', 'old-' || n, "
                                "'total', 15000.0), 'pending', 0, '2026-04-18T10:00:00.000', "
                                "'2026-04-18T10:00:00.000' FROM seq;"));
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

// The baseline: one plain SQLite transaction that writes the rows a credit sale
// of five lines writes (the sale, five quantities, five movements, the
// customer, the journal entry and its two lines, the shift, the audit entry, the
// queued job), with statements prepared once, on the same store.
void BM_BareSaleTransaction(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const QString saleJson =
        std::get<QString>(saleRow(store.creditSale(), 1).value(QStringLiteral("data")));
    static int n = 0;
    // Each iteration commits on its own, on the store's connection, as a recorded sale does.
    SqliteDatabase& sql = *store.db->operationalDatabase();
    {
        SqliteStatement sale =
            sql.prepare(QStringLiteral("INSERT INTO sales (id, number, created_at, "
                                       "branch_id, customer_id, type, is_draft, "
                                       "position, data) VALUES (?, ?, "
                                       "'2026-04-19T10:00:00.000', 'branch-main', "
                                       "'customer-17', 'credit', 0, ?, ?)"));
        SqliteStatement quantity =
            sql.prepare(QStringLiteral("INSERT OR REPLACE INTO branch_stock "
                                       "(branch_id, product_id, quantity) VALUES "
                                       "('branch-main', ?, ?)"));
        SqliteStatement movement =
            sql.prepare(QStringLiteral("INSERT INTO stock_movements (id, created_at, "
                                       "branch_id, product_id, type, position, "
                                       "data) VALUES (?, '2026-04-19T10:00:00.000', "
                                       "'branch-main', ?, 'sale', ?, ?)"));
        SqliteStatement customer = sql.prepare(
            QStringLiteral("UPDATE customers SET balance = balance + 15000, last_transaction_at = "
                           "'2026-04-19T10:00:00.000' WHERE id = 'customer-17'"));
        SqliteStatement journal =
            sql.prepare(QStringLiteral("INSERT INTO journal_entries (id, number, created_at, "
                                       "branch_id, type, sequence, "
                                       "data) VALUES (?, ?, '2026-04-19T10:00:00.000', "
                                       "'branch-main', 'sale', ?, ?)"));
        SqliteStatement journalLine = sql.prepare(QStringLiteral(
            "INSERT INTO journal_lines (entry_id, line_no, account_id, debit, credit, created_at, "
            "branch_id, type, sequence) VALUES (?, ?, ?, 15000.0, 0.0, "
            "'2026-04-19T10:00:00.000', 'branch-main', 'sale', ?)"));
        SqliteStatement queued = sql.prepare(QStringLiteral(
            "INSERT INTO offline_sales_queue (id, operation_type, reference_id, document_number, "
            "payload, status, created_at, updated_at) VALUES (?, 'sale', ?, ?, ?, 'pending', "
            "'2026-04-19T10:00:00.000', '2026-04-19T10:00:00.000')"));
        SqliteStatement shift =
            sql.prepare(QStringLiteral("UPDATE work_shifts SET data = ? WHERE status = 'open'"));
        SqliteStatement audit =
            sql.prepare(QStringLiteral("INSERT INTO audit_entries (id, seq, created_at, "
                                       "module, action, actor, branch_id, "
                                       "data) VALUES (?, ?, '2026-04-19T10:00:00.000', "
                                       "'sales', 'recordSale', 'سارة', "
                                       "'branch-main', ?)"));
        const std::int64_t rowsBefore = rowsChanged(store);
        const QString small = QStringLiteral(
            R"({"id":"x","productId":"product-1","branchId":"branch-main","position":1})");
        for (auto _ : state) {
            const std::int64_t k = 10000000 + ++n;
            SqliteTransaction transaction(sql);
            sale.bindAll({QStringLiteral("bare-sale-%1").arg(k), QStringLiteral("B-%1").arg(k), k,
                          saleJson});
            sale.run();
            sale.reset();
            for (int i = 0; i < kLines; ++i) {
                quantity.bindAll({QStringLiteral("product-%1").arg(i * 9973), std::int64_t{999}});
                quantity.run();
                quantity.reset();
                movement.bindAll({QStringLiteral("bare-movement-%1-%2").arg(k).arg(i),
                                  QStringLiteral("product-%1").arg(i * 9973), k * 10 + i, small});
                movement.run();
                movement.reset();
            }
            customer.run();
            customer.reset();
            journal.bindAll({QStringLiteral("bare-journal-%1").arg(k),
                             QStringLiteral("B-%1").arg(k), k, saleJson});
            journal.run();
            journal.reset();
            for (std::int64_t line = 0; line < 2; ++line) {
                journalLine.bindAll({QStringLiteral("bare-journal-%1").arg(k), line,
                                     line == 0 ? QStringLiteral("acc-receivable")
                                               : QStringLiteral("acc-sales"),
                                     k});
                journalLine.run();
                journalLine.reset();
            }
            shift.bindAll({small});
            shift.run();
            shift.reset();
            audit.bindAll({QStringLiteral("bare-audit-%1").arg(k), k, saleJson});
            audit.run();
            audit.reset();
            queued.bindAll({QStringLiteral("bare-queue-%1").arg(k),
                            QStringLiteral("bare-sale-%1").arg(k), QStringLiteral("B-%1").arg(k),
                            saleJson});
            queued.run();
            queued.reset();
            transaction.commit();
        }
        reportRowsPerIteration(state, rowsChanged(store) - rowsBefore);
    }
}
BENCHMARK(BM_BareSaleTransaction)
    ->Args({0, 0})
    ->Args({100000, 100000})
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);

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
