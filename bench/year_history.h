#pragma once

#include "bench_support.h"
#include "core/database/new_row_insert.h"
#include "core/database/sqlite_database.h"
#include "core/utils/document_number_generator.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "features/accounts/data/journal_entry_rows.h"
#include "features/accounts/data/journal_line_rows.h"
#include "features/accounts/domain/posting_rules.h"
#include "features/audit_log/data/stored_audit_log.h"
#include "features/customers/data/debt_payment_rows.h"
#include "features/purchases/data/stored_purchases.h"
#include "features/sales_invoice/data/sale_rows.h"
#include "features/stock/data/stored_stock_movements.h"
#include "features/sync/data/offline_job_insert.h"
#include "features/sync/domain/offline_sale_payload.h"

#include <chrono>

namespace dovrel::bench {

// Turns a new store back into the layout of the version before the covering indexes (version
// 6), for the figures of that layout beside this one's in the same run: its indexes, and queued
// jobs that keep their copies of the sales. The movements and the queue keep today's tables.
inline void useVersion6Layout(SqliteDatabase& sql) {
    sql.exec(QStringLiteral(R"(
DROP TRIGGER offline_sales_queue_confirmed;
DROP INDEX sales_created_at;
CREATE INDEX sales_created_at ON sales (created_at);
DROP INDEX sales_customer_id;
CREATE INDEX sales_customer_id ON sales (customer_id);
CREATE INDEX sales_branch_created_at ON sales (branch_id, created_at);
CREATE INDEX stock_movements_product_id ON stock_movements (product_id);
)"));
    sql.setUserVersion(6);
}

// How much a year of a shop holds.
struct YearOfHistory {
    int sales = 100000;
    int purchases = 20000;
    int debtPayments = 20000;
};

// The day the history ends: the bench clock's start (2026-04-19 10:30) lies just after it.
inline TimePoint historyEnd() { return localTime(2026, 4, 19, 8, 0, 0); }

// A recorded counter sale of five lines as the counter makes it: sale `n` of the year, every
// third one on credit with a due date a month on, the others paid in cash; named customers in
// turn, two branches.
inline Sale yearSale(int n, TimePoint at) {
    Sale sale;
    sale.id = QStringLiteral("sale-%1").arg(n);
    sale.invoiceNumber = DocumentNumberGenerator::generate(at, n, QStringLiteral("SAL"));
    sale.createdAt = at;
    const int customer = 1 + n % kCustomers;
    sale.customerId = QStringLiteral("customer-%1").arg(customer);
    sale.customerName = QStringLiteral("زبون %1").arg(customer);
    sale.branchId = n % 2 == 0 ? QStringLiteral("branch-main") : QStringLiteral("branch-east");
    sale.type = n % 3 == 0 ? SaleType::delivery : SaleType::cash;
    for (int i = 0; i < kLines; ++i) {
        const int product = 1 + (n * kLines + i) % kProducts;
        SaleItem line;
        line.id = QStringLiteral("sale-item-product-%1").arg(product);
        line.productId = QStringLiteral("product-%1").arg(product);
        line.productName = QStringLiteral("منتج رقم %1").arg(product);
        line.unitName = QStringLiteral("قطعة");
        line.quantity = 2;
        line.unitPrice = 250.0 + product % 997;
        sale.subtotal += line.quantity * line.unitPrice;
        sale.items.append(line);
    }
    sale.total = sale.subtotal;
    const bool credit = n % 3 == 0;
    sale.paymentMethodId = credit ? QStringLiteral("credit") : QStringLiteral("cash");
    sale.paymentMethodName = credit ? QStringLiteral("آجل") : QStringLiteral("نقدي");
    sale.paidAmount = credit ? 0.0 : sale.total;
    sale.isDraft = false;
    sale.shiftId = QStringLiteral("shift-%1").arg(n / 300 + 1);
    sale.cashierUserId = QStringLiteral("user-1");
    sale.cashierName = QStringLiteral("مدير النظام");
    if (credit) sale.dueDate = at + std::chrono::hours(24 * 30);
    return sale;
}

// What recording the sale writes beside the sale itself, each through the function that the
// recording calls: its movements, its journal entry and lines, its audit entry and its queued
// job.
inline void writeSaleRecords(BenchStore& store, SqliteDatabase& sql, const Sale& sale,
                             std::int64_t position, const QList<Account>& chart, int decimals) {
    insertNewRow(sql, salesTable, saleRow(sale, position));
    QList<StockMovementRow> movements;
    for (qsizetype i = 0; i < sale.items.size(); ++i) {
        const SaleItem& item = sale.items[i];
        movements.append({StockMovement{QStringLiteral("movement-sale-%1-%2").arg(sale.id, item.id),
                                        item.productId, sale.branchId},
                          QStringLiteral("sale")});
    }
    insertStockMovements(*store.db, movements);
    JournalEntry entry = saleJournalEntry(sale, chart, decimals);
    entry.number = DocumentNumberGenerator::generate(entry.date, static_cast<int>(position),
                                                     QStringLiteral("JRN"));
    insertNewRow(sql, journalEntriesTable, journalEntryRow(entry));
    insertJournalLines(sql, entry);
    AuditLogEntry audit;
    audit.id = QStringLiteral("audit-%1").arg(microsSinceEpoch(sale.createdAt));
    audit.module = QStringLiteral("sales");
    audit.action = AuditLogAction::recordSale;
    audit.actor = QStringLiteral("مدير النظام");
    audit.branchId = sale.branchId;
    audit.entityId = sale.id;
    audit.entityLabel = sale.invoiceNumber;
    audit.description = QStringLiteral("تم حفظ فاتورة مبيعات وربطها بفترة العمل بدون خزنة.");
    audit.createdAt = sale.createdAt;
    nlohmann::ordered_json after = nlohmann::ordered_json::object();
    after["invoice_number"] = sale.invoiceNumber.toStdString();
    after["total"] = sale.total;
    after["paid_amount"] = sale.paidAmount;
    after["shift_id"] = sale.shiftId->toStdString();
    audit.after = std::move(after);
    insertAuditEntry(*store.db, audit);
    insertOfflineJob(sql, offlineJobForSale(sale, sale.createdAt));
}

// A year of a shop's history, every record written by the functions the program writes it
// with, so each row carries the JSON and columns a real store holds: the catalog and customers
// of seedHistory, the sales spread evenly over the year in the order they were made, each with
// its five movements, journal entry, audit entry and queued job (all of them since confirmed by
// the server), purchases of four lines and debt payments; the customers' balances are what their
// credit sales left unpaid. Nothing is analysed.
inline void seedYearOfHistory(BenchStore& store, const YearOfHistory& year = {}) {
    test::FakeClock& clock = store.env.clock();
    const TimePoint restore = clock.now();
    const QList<Account> chart = store.container.read(accountsProvider).state();
    const int decimals = storeCurrencyDecimals(store.container);
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::hours(24 * 365));
    const TimePoint start = historyEnd() - span;
    store.db->runInOperationalTransaction([&](SqliteDatabase& sql) {
        seedHistory(sql, 0, 0);
        for (int n = 1; n <= year.sales; ++n) {
            const TimePoint at = start + span * n / year.sales;
            clock.set(at);
            writeSaleRecords(store, sql, yearSale(n, at), n, chart, decimals);
        }
        sql.exec(QStringLiteral("UPDATE offline_sales_queue SET status = 'synced'"));
        for (int n = 1; n <= year.purchases; ++n) {
            Purchase purchase;
            purchase.id = QStringLiteral("purchase-%1").arg(n);
            purchase.createdAt = start + span * n / year.purchases;
            purchase.number =
                DocumentNumberGenerator::generate(purchase.createdAt, n, QStringLiteral("PUR"));
            purchase.supplierId = QStringLiteral("supplier-%1").arg(n % 50);
            purchase.supplierName = QStringLiteral("مورد %1").arg(n % 50);
            purchase.branchId = QStringLiteral("branch-main");
            for (int i = 0; i < 4; ++i) {
                const int product = 1 + (n * 7 + i * 1009) % kProducts;
                purchase.items.append(PurchaseItem{
                    QStringLiteral("purchase-item-%1-%2").arg(n).arg(i),
                    QStringLiteral("product-%1").arg(product),
                    QStringLiteral("منتج رقم %1").arg(product), 3, 200.5});
                purchase.subtotal += 3 * 200.5;
            }
            purchase.total = purchase.subtotal;
            purchase.isDraft = false;
            insertPurchase(sql, purchase, n);
        }
        for (int n = 1; n <= year.debtPayments; ++n) {
            const int customer = 1 + (n * 3) % kCustomers;
            CustomerDebtPayment payment;
            payment.paidAt = start + span * n / year.debtPayments;
            payment.id = QStringLiteral("debt-pay-%1").arg(microsSinceEpoch(payment.paidAt));
            payment.customerId = QStringLiteral("customer-%1").arg(customer);
            payment.customerName = QStringLiteral("زبون %1").arg(customer);
            payment.amount = 250.0;
            payment.branchId = QStringLiteral("branch-main");
            insertDebtPayment(*store.db, payment);
        }
        sql.exec(QStringLiteral(
            "UPDATE customers SET balance = coalesce((SELECT sum(total - paid_amount) FROM sales "
            "WHERE customer_id = customers.id), 0) - coalesce((SELECT sum(json_extract(data, "
            "'$.amount')) FROM debt_payments WHERE customer_id = customers.id), 0) "
            "WHERE type = 'customer'"));
    });
    clock.set(restore);
}

}  // namespace dovrel::bench
