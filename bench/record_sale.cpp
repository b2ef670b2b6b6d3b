#include "bench_support.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/accounts/application/journal_entries_provider.h"
#include "features/audit_log/application/audit_log_provider.h"
#include "features/customers/application/customers_provider.h"
#include "features/products/application/product_catalog_provider.h"
#include "features/products/application/product_inventory_provider.h"
#include "features/sales_invoice/application/sales_provider.h"
#include "features/stock/application/stock_movements_provider.h"
#include "features/work_sessions/application/work_sessions_provider.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

namespace dovrel {
namespace {

constexpr int kProducts = 50000;
constexpr int kCustomers = 20000;
constexpr int kLines = 5;

// The numbers 1 to n as the rows of a CTE named seq.
QString sequence(int n) {
    return QStringLiteral(
               "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
               "WHERE n < %1) ")
        .arg(n);
}

// The history a store has after `sales` counter sales of five lines: the sales with their
// stock movements and journal entries, a catalog, customers and an audit log.
void seedHistory(SqliteDatabase& db, int sales, int auditEntries) {
    db.exec(
        sequence(kProducts) +
        QStringLiteral(
            "INSERT INTO products (id, sku, barcode, name_ar, name_en, category_id, unit_name_ar, "
            "unit_name_en, price, cost, stock, min_stock, is_active, is_new) "
            "SELECT 'product-' || n, 'SKU-' || n, '62' || (1000000000 + n), 'منتج رقم ' || n, "
            "'Product ' || n, 'cat-' || (n % 40), 'قطعة', 'Piece', 250.0 + n % 997, 200.5, 500, 5, "
            "1, 0 FROM seq;"));
    db.exec(
        QStringLiteral("INSERT INTO branch_stock (branch_id, product_id, quantity) "
                       "SELECT 'branch-main', id, 1000000000 FROM products;"));
    db.exec(
        sequence(kCustomers) +
        QStringLiteral(
            "INSERT INTO customers (id, name, phone, type, balance, is_active) "
            "SELECT 'customer-' || n, 'زبون ' || n, '0770' || n, 'customer', 0.0, 1 FROM seq;"));
    db.exec(
        QStringLiteral("INSERT INTO customers (id, name, phone, type, balance, is_active) "
                       "VALUES ('cash-customer', 'عميل نقدي', '', 'cash', 0.0, 1);"));

    const QString line = QStringLiteral(
        "json_object('id', 'sale-item-product-' || ((n * 5 + %1) % 50000), 'product_id', "
        "'product-' || ((n * 5 + %1) % 50000), 'product_name', 'منتج', 'unit_name', 'قطعة', "
        "'quantity', 2, 'unit_price', 1500.0, 'discount', 0.0)");
    QStringList lines;
    for (int i = 0; i < kLines; ++i) lines << line.arg(i);
    db.exec(
        sequence(sales) +
        QStringLiteral(
            "INSERT INTO sales (id, number, created_at, branch_id, customer_id, type, is_draft, "
            "data) "
            "SELECT 'sale-' || n, 'SAL-20260418-' || printf('%04d', n), '2026-04-18T10:00:00.000', "
            "'branch-main', 'cash-customer', 'cash', 0, json_object('id', 'sale-' || n, "
            "'invoice_number', 'SAL-20260418-' || printf('%04d', n), 'created_at', "
            "'2026-04-18T10:00:00.000', 'customer_id', 'cash-customer', 'customer_name', 'عميل "
            "نقدي', "
            "'branch_id', 'branch-main', 'type', 'cash', 'items', json_array(%1), 'subtotal', "
            "15000.0, "
            "'discount', 0.0, 'tax', 0.0, 'total', 15000.0, 'note', '', 'payment_method_id', "
            "'cash', "
            "'payment_method_name', 'نقدي', 'paid_amount', 15000.0, 'is_paid_amount_manual', "
            "json('false'), 'is_draft', json('false'), 'shift_id', 'shift-1', 'cashier_user_id', "
            "'user-1', 'cashier_name', 'مدير النظام', 'due_date', NULL, 'position', n) FROM seq;")
            .arg(lines.join(QStringLiteral(", "))));
    db.exec(sequence(sales * kLines) +
            QStringLiteral(
                "INSERT INTO stock_movements (id, created_at, branch_id, product_id, type, data) "
                "SELECT 'movement-sale-sale-' || (n / 5) || '-' || n, '2026-04-18T10:00:00.000', "
                "'branch-main', 'product-' || (n % 50000), 'sale', json_object('id', "
                "'movement-sale-sale-' "
                "|| (n / 5) || '-' || n, 'productId', 'product-' || (n % 50000), 'branchId', "
                "'branch-main', 'position', n) FROM seq;"));
    db.exec(
        sequence(sales) +
        QStringLiteral(
            "INSERT INTO journal_entries (id, number, created_at, branch_id, type, data) "
            "SELECT 'journal-sale-sale-' || n, 'JRN-20260418-' || printf('%04d', n), "
            "'2026-04-18T10:00:00.000', 'branch-main', 'sale', json_object('id', "
            "'journal-sale-sale-' || n, 'number', 'JRN-20260418-' || printf('%04d', n), 'date', "
            "'2026-04-18T10:00:00.000', 'branch_id', 'branch-main', 'reference_type', 'sale', "
            "'description', 'فاتورة مبيعات', 'lines', json_array(json_object('account_id', "
            "'acc-cash-main', 'account_name', 'الصندوق', 'debit', 15000.0, 'credit', 0.0, 'note', "
            "NULL), json_object('account_id', 'acc-sales', 'account_name', 'المبيعات', 'debit', "
            "0.0, "
            "'credit', 15000.0, 'note', NULL)), 'total_debit', 15000.0, 'total_credit', 15000.0) "
            "FROM seq;"));
    if (auditEntries == 0) return;
    db.exec(sequence(auditEntries) +
            QStringLiteral(
                "INSERT OR REPLACE INTO settings_pos (key, value) SELECT 'audit_log_records', "
                "json_group_array(json_object('id', 'audit-' || (1776500000000000 - n), 'module', "
                "'sales', 'action', 'recordSale', 'actor', 'سارة', 'branch_id', 'branch-main', "
                "'entity_id', 'sale-' || n, 'entity_label', 'SAL-20260418-' || n, 'description', "
                "'تم حفظ فاتورة مبيعات وربطها بفترة العمل بدون خزنة.', 'created_at', "
                "'2026-04-18T10:00:00.000', 'before', NULL, 'after', json_object('invoice_number', "
                "'SAL-20260418-' || n, 'total', 15000.0, 'paid_amount', 15000.0, 'shift_id', "
                "'shift-1'))) FROM seq;"));
}

// A signed-in store with the seeded history, its controllers restored and a shift open.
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

// A counter checkout: the cart of five lines becomes the draft, which is recorded for a named
// customer on credit (stock, balance, movements, journal, shift, audit and the sale itself).
// Arguments: recorded sales, audit entries.
void BM_RecordSale(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SalesController& sales = store.sales();
    for (auto _ : state) {
        sales.createDraftFromPos(store.cart, QStringLiteral("زبون 17"), OrderType::cash);
        sales.setPaymentMethod(QStringLiteral("credit"), QStringLiteral("آجل"));
        if (!sales.saveCurrentSaleAndReturn()) state.SkipWithError("the sale was not recorded");
    }
}
BENCHMARK(BM_RecordSale)
    ->Args({10000, 100000})
    ->Args({100000, 100000})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->MinTime(4)
    ->Unit(benchmark::kMillisecond);

// The parts of a recording, each alone on the same store, to see which one grows.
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

// Start-up: the stored sales read back when the sale controller is built.
void BM_RestoreSales(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        store.container.invalidate(salesProvider);
        benchmark::DoNotOptimize(store.sales().state().sales.size());
        state.PauseTiming();
        QCoreApplication::processEvents();  // the dropped controller goes
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RestoreSales)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
