#pragma once

#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/i18n/translator_provider.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "shared/models/product.h"
#include "support/test_environment.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace dovrel::bench {

inline double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The sample below which the share p of all samples lie.
inline double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<size_t>(std::ceil(p * static_cast<double>(samples.size()))) - 1;
    return samples[std::min(at, samples.size() - 1)];
}

// A catalog of the given size with Arabic names in shuffled order, as a sync pull delivers it.
inline QList<Product> benchCatalog(int size, unsigned seed = 42) {
    std::mt19937 random(seed);
    QList<Product> products;
    products.reserve(size);
    for (int i = 0; i < size; ++i) {
        Product p;
        p.id = QStringLiteral("product-%1").arg(i);
        p.sku = QStringLiteral("SKU-%1").arg(i, 6, 10, QLatin1Char('0'));
        p.barcode = QStringLiteral("62%1").arg(1000000000 + i);
        p.nameAr = QStringLiteral("منتج رقم %1").arg(random() % 1000000);
        p.nameEn = QStringLiteral("Product %1").arg(i);
        p.categoryId = QStringLiteral("cat-%1").arg(i % 40);
        p.unitNameAr = QStringLiteral("قطعة");
        p.unitNameEn = QStringLiteral("Piece");
        p.price = 250.0 + i % 997;
        p.cost = 200.5 + i % 991;
        p.stock = random() % 500;
        if (i % 3 == 0) p.notes = QStringLiteral("ملاحظة");
        products.append(p);
    }
    return products;
}

inline AuthSession benchStoreSession() {
    AuthSession session;
    session.accessToken = QStringLiteral("bench-token");
    session.username = QStringLiteral("bench");
    session.storeUuid = QStringLiteral("bench-store");
    return session;
}

inline constexpr int kProducts = 50000;
inline constexpr int kCustomers = 20000;
inline constexpr int kLines = 5;

// The numbers 1 to n as the rows of a CTE named seq.
inline QString sequence(int n) {
    return QStringLiteral(
               "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n "
               "+ 1 FROM seq "
               "WHERE n < %1) ")
        .arg(n);
}

// Product n and customer n of seedHistory as the platform server sends them in a download, with
// the price and the balance given.
inline nlohmann::ordered_json productAsServed(int n, double price) {
    const std::string i = std::to_string(n);
    return {{"id", "product-" + i},
            {"sku", "SKU-" + i},
            {"barcode", "62" + std::to_string(10000000000LL + n)},
            {"name_ar", "منتج رقم " + i},
            {"name_en", "Product " + i},
            {"category_id", "cat-" + std::to_string(n % 40)},
            {"unit_name_ar", "قطعة"},
            {"unit_name_en", "Piece"},
            {"price", price},
            {"cost", 200.5},
            {"stock", 500},
            {"is_new", false}};
}

inline nlohmann::ordered_json customerAsServed(int n, double balance) {
    const std::string i = std::to_string(n);
    return {{"id", "customer-" + i},
            {"name", "زبون " + i},
            {"phone", "0770" + i},
            {"type", "customer"},
            {"balance", balance}};
}

// The history a store has after `sales` counter sales of five lines: the sales
// with their stock movements and journal entries, a catalog (product-n has the
// 13-digit barcode 62 followed by 10000000000 + n), customers and an audit log.
inline void seedHistory(SqliteDatabase& db, int sales, int auditEntries, int products = kProducts,
                        int customers = kCustomers) {
    db.exec(sequence(products) +
            QStringLiteral("INSERT INTO products (id, sku, barcode, name_ar, name_en, "
                           "category_id, unit_name_ar, "
                           "unit_name_en, price, cost, stock, min_stock, is_active, is_new) "
                           "SELECT 'product-' || n, 'SKU-' || n, '62' || (10000000000 + n), "
                           "'منتج رقم ' || n, "
                           "'Product ' || n, 'cat-' || (n % 40), 'قطعة', 'Piece', 250.0 + n "
                           "% 997, 200.5, 500, 5, "
                           "1, 0 FROM seq;"));
    db.exec(
        QStringLiteral("INSERT INTO branch_stock (branch_id, product_id, quantity) "
                       "SELECT 'branch-main', id, 1000000000 FROM products;"));
    db.exec(sequence(customers) +
            QStringLiteral("INSERT INTO customers (id, name, phone, type, balance, is_active) "
                           "SELECT 'customer-' || n, 'زبون ' || n, '0770' || n, 'customer', "
                           "0.0, 1 FROM seq;"));
    db.exec(
        QStringLiteral("INSERT INTO customers (id, name, phone, type, balance, is_active) "
                       "VALUES ('cash-customer', 'عميل نقدي', '', 'cash', 0.0, 1);"));

    const QString line = QStringLiteral(
        "json_object('id', 'sale-item-product-' || ((n * 5 + %1) "
        "% 50000), 'product_id', "
        "'product-' || ((n * 5 + %1) % 50000), 'product_name', "
        "'منتج', 'unit_name', 'قطعة', "
        "'quantity', 2, 'unit_price', 1500.0, 'discount', 0.0)");
    QStringList lines;
    for (int i = 0; i < kLines; ++i) lines << line.arg(i);
    if (sales == 0) return;
    // As a sale's row is written: its figures, names and time in columns, the rest in its JSON.
    db.exec(sequence(sales) +
            QStringLiteral("INSERT INTO sales (id, number, created_at, branch_id, customer_id, "
                           "type, is_draft, position, subtotal, discount, tax, total, "
                           "paid_amount, lines_gross, due_date, customer_name, "
                           "payment_method_name, data) "
                           "SELECT 'sale-' || n, 'SAL-20260418-' || printf('%04d', n), "
                           "'2026-04-18T10:00:00.000', 'branch-main', 'cash-customer', 'cash', 0, "
                           "n, 15000.0, 0.0, 0.0, 15000.0, 15000.0, 15000.0, NULL, 'عميل نقدي', "
                           "'نقدي', json_object('items', json_array(%1), 'note', '', "
                           "'payment_method_id', 'cash', 'is_paid_amount_manual', json('false'), "
                           "'shift_id', 'shift-1', 'cashier_user_id', 'user-1', 'cashier_name', "
                           "'مدير النظام') FROM seq;")
                .arg(lines.join(QStringLiteral(", "))));
    db.exec(sequence(sales * kLines) +
            QStringLiteral("INSERT INTO stock_movements (position, id, product_id, branch_id, "
                           "type) SELECT n, 'movement-sale-sale-' || (n / 5) || '-' || n, "
                           "'product-' || (n % 50000), 'branch-main', 'sale' FROM seq;"));
    // As posting writes an entry: its number, time, branch, type, searched text and its lines'
    // sums in columns, the rest in its JSON.
    db.exec(sequence(sales) +
            QStringLiteral("INSERT INTO journal_entries (id, number, created_at, branch_id, type, "
                           "sequence, search_text, total_debit, total_credit, data) "
                           "SELECT 'journal-sale-sale-' || n, 'JRN-20260418-' || printf('%04d', "
                           "n), '2026-04-18T10:00:00.000', 'branch-main', 'sale', n, "
                           "'jrn-20260418-' || printf('%04d', n) || char(10) || "
                           "'قيد بيع sal-20260418-' || printf('%04d', n), 15000.0, 15000.0, "
                           "json_object('description', 'قيد بيع SAL-20260418-' || "
                           "printf('%04d', n), 'lines', json_array(json_object('account_id', "
                           "'acc-cash-main', 'account_name', 'الصندوق', 'debit', 15000.0, "
                           "'credit', 0.0, 'note', NULL), json_object('account_id', 'acc-sales', "
                           "'account_name', 'المبيعات', 'debit', 0.0, 'credit', 15000.0, 'note', "
                           "NULL)), 'total_debit', 15000.0, 'total_credit', 15000.0) FROM seq;"));
    // Each entry's two lines, as posting writes them beside the entry.
    db.exec(QStringLiteral("INSERT INTO journal_lines (entry_id, line_no, account_id, debit, "
                           "credit, created_at, branch_id, type, sequence) "
                           "SELECT id, 0, 'acc-cash-main', 15000.0, 0.0, created_at, branch_id, "
                           "type, sequence FROM journal_entries WHERE id LIKE 'journal-sale-sale-%' "
                           "UNION ALL SELECT id, 1, 'acc-sales', 0.0, 15000.0, created_at, "
                           "branch_id, type, sequence FROM journal_entries "
                           "WHERE id LIKE 'journal-sale-sale-%';"));
    if (auditEntries == 0) return;
    // As an audit entry is written: its id, time, module, action, actor and branch in columns.
    db.exec(sequence(auditEntries) +
            QStringLiteral("INSERT INTO audit_entries (id, seq, created_at, module, action, "
                           "actor, branch_id, data) SELECT 'audit-' || (1776500000000000 + n), "
                           "n, '2026-04-18T10:00:00.000', 'sales', 'recordSale', 'سارة', "
                           "'branch-main', json_object('entity_id', 'sale-' || n, "
                           "'entity_label', 'SAL-20260418-' || n, 'description', 'تم حفظ فاتورة "
                           "مبيعات وربطها بفترة العمل بدون خزنة.', 'before', NULL, 'after', "
                           "json_object('invoice_number', 'SAL-20260418-' || n, 'total', "
                           "15000.0, 'paid_amount', 15000.0, 'shift_id', 'shift-1')) FROM seq;"));
}

// A signed-in real store in a private folder, with a container on it.
struct BenchStore {
    BenchStore() {
        container.overrideWith(localDatabaseProvider, [this](ProviderContainer&) {
            return std::make_unique<LocalDatabaseService*>(db.get());
        });
        container.read(authSessionProvider).save(benchStoreSession());
    }

    test::TestPlatform env;
    std::unique_ptr<LocalDatabaseService> db = LocalDatabaseService::open(env.appDataFolder());
    ProviderContainer container;
};

// A bench store whose screens read the translation layer, as the program's start-up gives it.
struct TranslatedBenchStore : BenchStore {
    TranslatedBenchStore() {
        translator.initialize();
        container.overrideWith(translatorProvider, [this](ProviderContainer&) {
            return std::make_unique<Translator*>(&translator);
        });
    }

    Translator translator{env.path(QStringLiteral("lang.ini"))};
};

}  // namespace dovrel::bench
