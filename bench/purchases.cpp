#include "bench_support.h"
#include "core/database/sqlite_database.h"
#include "core/state/provider_container.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/purchases/application/purchases_providers.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace dovrel {
namespace {

using bench::kProducts;
using bench::sequence;

constexpr int kPurchaseLines = 20;

// `purchases` saved purchases of 20 lines each, with their journal entries and audit entries,
// as a store has them after that many saves.
void seedPurchases(SqliteDatabase& db, int purchases) {
    if (purchases == 0) return;
    QStringList lines;
    for (int i = 0; i < kPurchaseLines; ++i) {
        lines << QStringLiteral(
                     "json_object('id', 'purchase-item-product-' || ((n * 20 + %1) %% "
                     "50000) || '-%1', 'product_id', 'product-' || ((n * 20 + %1) %% "
                     "50000), 'product_name', 'منتج', 'quantity', 3, 'unit_cost', 200.5)")
                     .arg(i)
                     .replace(QStringLiteral("%%"), QStringLiteral("%"));
    }
    db.exec(sequence(purchases) +
            QStringLiteral("INSERT INTO purchases (id, number, created_at, branch_id, supplier_id, "
                           "is_draft, sequence, total, data) SELECT 'purchase-' || n, "
                           "'PUR-20260418-' || printf('%04d', n), '2026-04-18T10:00:00.000', "
                           "'branch-main', 'supplier-1', 0, n, 12030.0, json_object('id', "
                           "'purchase-' || n, 'number', 'PUR-20260418-' || printf('%04d', n), "
                           "'created_at', '2026-04-18T10:00:00.000', 'supplier_id', 'supplier-1', "
                           "'supplier_name', 'مورد', 'branch_id', 'branch-main', 'items', "
                           "json_array(%1), 'subtotal', 12030.0, 'total', 12030.0, 'is_draft', "
                           "json('false')) FROM seq;")
                .arg(lines.join(QStringLiteral(", "))));
    // As posting writes an entry: its number, time, branch, type, searched text and sums in
    // columns, the rest in its JSON.
    db.exec(
        sequence(purchases) +
        QStringLiteral("INSERT INTO journal_entries (id, number, created_at, branch_id, type, "
                       "sequence, search_text, total_debit, total_credit, data) SELECT "
                       "'journal-purchase-purchase-' || n, 'JRN-20260418-' || printf('%04d', n), "
                       "'2026-04-18T10:00:00.000', 'branch-main', 'purchase', n, "
                       "'jrn-20260418-' || printf('%04d', n) || char(10) || 'قيد شراء', "
                       "12030.0, 12030.0, json_object('description', 'قيد شراء', "
                       "'lines', json_array(json_object('account_id', 'acc-purchases', "
                       "'account_name', 'المشتريات', 'debit', 12030.0, 'credit', 0.0, 'note', "
                       "NULL), json_object('account_id', 'acc-supplier-baghdad', "
                       "'account_name', 'مورد', 'debit', 0.0, 'credit', 12030.0, 'note', "
                       "NULL)), 'total_debit', 12030.0, 'total_credit', 12030.0) FROM seq;"));
    db.exec(QStringLiteral(
        "INSERT INTO journal_lines (entry_id, line_no, account_id, debit, credit, created_at, "
        "branch_id, type, sequence) SELECT id, 0, 'acc-purchases', 12030.0, 0.0, created_at, "
        "branch_id, type, sequence FROM journal_entries UNION ALL SELECT id, 1, "
        "'acc-supplier-baghdad', 0.0, 12030.0, created_at, branch_id, type, sequence FROM "
        "journal_entries;"));
    // As an audit entry is written: its id, time, module, action, actor and branch in columns.
    db.exec(sequence(purchases) +
            QStringLiteral("INSERT INTO audit_entries (id, seq, created_at, module, action, actor, "
                           "branch_id, data) SELECT 'audit-' || (1776500000000000 + n), n, "
                           "'2026-04-18T10:00:00.000', 'purchases', 'create', 'سارة', "
                           "'branch-main', json_object('entity_id', 'purchase-' || n, "
                           "'entity_label', 'PUR-20260418-' || n, 'description', 'شراء', "
                           "'before', NULL, 'after', NULL) FROM seq;"));
}

struct Store : bench::BenchStore {
    explicit Store(int purchases) {
        db->runInOperationalTransaction([&](SqliteDatabase& sql) {
            bench::seedHistory(sql, 0, 0);
            sql.exec(
                QStringLiteral("INSERT INTO customers (id, name, phone, type, balance, "
                               "is_active) VALUES ('supplier-1', 'مورد', '0780', "
                               "'supplier', 0.0, 1);"));
            seedPurchases(sql, purchases);
        });
        const QList<Product>& all = container.read(productCatalogProvider).state().products;
        for (int i = 0; i < kPurchaseLines; ++i) products.append(all[i * 2477 % kProducts]);
        // One save first, so that every controller it touches has read what is stored.
        fill();
        if (purchases_().saveCurrentPurchase() != PurchaseSaveOutcome::saved) std::abort();
    }
    PurchaseController& purchases_() { return container.read(purchaseProvider); }
    void fill() {
        for (const Product& p : products) purchases_().addProduct(p);
    }

    QList<Product> products;
};

Store& storeWith(int purchases) {
    static std::map<int, std::unique_ptr<Store>> stores;
    if (stores.empty()) qAddPostRoutine([] { stores.clear(); });
    auto& store = stores[purchases];
    if (!store) store = std::make_unique<Store>(purchases);
    return *store;
}

// Saving a purchase of 20 lines for a supplier: 20 stock rows, the supplier's balance, the
// purchase, 20 movements, the journal entry, the audit entry and the next draft, in one
// transaction. The draft is filled outside the timing. Argument: purchases stored.
void BM_SavePurchase(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        store.fill();
        state.ResumeTiming();
        if (store.purchases_().saveCurrentPurchase() != PurchaseSaveOutcome::saved) {
            state.SkipWithError("the purchase was not saved");
        }
    }
}
BENCHMARK(BM_SavePurchase)->Arg(0)->Arg(100000)->MinTime(4)->Unit(benchmark::kMillisecond);

// Filling the draft with 20 products, each change stored so that the draft survives a
// restart. Argument: purchases stored.
void BM_FillPurchaseDraft(benchmark::State& state) {
    Store& store = storeWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        store.fill();
        state.PauseTiming();
        store.purchases_().startNewPurchase();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillPurchaseDraft)->Arg(0)->Arg(100000)->MinTime(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dovrel
