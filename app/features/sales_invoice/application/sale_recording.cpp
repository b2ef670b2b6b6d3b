/*
 * Carries out the steps of one sale in a single closure, run inside a database transaction or,
 * when there is none to run in, with a null handle. The controllers change their own memory as the
 * steps go, and the Touched flags note which of them did. If a step throws, the flagged
 * controllers are invalidated and the error goes on to the caller. The journal entry joins the
 * journal's memory after everything else has succeeded.
 */
#include "features/sales_invoice/application/sale_recording.h"

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/money_rounding.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/application/store_currency_decimals.h"
#include "core/database/new_row_insert.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/sales_invoice/data/sale_rows.h"
#include "features/sales_invoice/domain/sale_ids.h"
#include "features/stock/application/stock_providers.h"
#include "features/sync/application/sync_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

AuditLogController::RecordArgs auditOf(const Sale& sale) {
    Json after = Json::object();
    after["invoice_number"] = sale.invoiceNumber.toStdString();
    after["total"] = sale.total;
    after["paid_amount"] = sale.paidAmount;
    // A sale without a shift gets an explicit null, so the entry has the same four keys either
    // way.
    after["shift_id"] = sale.shiftId ? Json(sale.shiftId->toStdString()) : Json(nullptr);
    AuditLogController::RecordArgs args;
    args.action = AuditLogAction::recordSale;
    args.module = QStringLiteral("sales");
    args.branchId = sale.branchId;
    args.entityId = sale.id;
    args.entityLabel = sale.invoiceNumber;
    args.description = QStringLiteral("تم حفظ فاتورة مبيعات وربطها بفترة العمل بدون خزنة.");
    args.after = std::move(after);
    return args;
}

// Which neighbours may hold in memory what a rollback takes from the store.
struct Touched {
    bool stock = false;
    bool customers = false;
    bool movements = false;
    bool shift = false;
    bool audit = false;
};

}  // namespace

void recordSaleEffects(ProviderContainer& container, const Sale& sale, std::int64_t position,
                       const QHash<QString, qint64>& fallbackStock) {
    LocalDatabaseService& db = *container.read(localDatabaseProvider);
    JournalEntriesController& journal = container.read(journalEntriesProvider);
    // The rest as the journal posts it, free of the binary fraction a subtraction
    // leaves.
    const double unpaid =
        MoneyRounding::round(sale.total - sale.paidAmount, storeCurrencyDecimals(container));
    // A sale of 100 with 60 paid charges 40 to a named customer. The cash customer, a sale without
    // a customer id and a rest of 0 charge nobody.
    const bool charged =
        sale.customerId && *sale.customerId != SaleIds::cashCustomerId && unpaid > 0;

    Touched touched;
    // Kept outside the closure so that it is still there once the transaction has ended.
    std::optional<JournalEntry> entry;
    // A step that throws leaves its own controller as it was, except the audit log, which
    // keeps the entry in memory.
    const auto work = [&](SqliteDatabase* sql) {
        QList<ProductInventoryNotifier::Decrease> decreases;
        for (const SaleItem& line : sale.items) {
            // A product without a fallback is passed as no value, not as 0, so the inventory can
            // tell an unknown stock from an empty one.
            const auto fallback = fallbackStock.constFind(line.productId);
            decreases.append(
                {line.productId, line.quantity,
                 fallback == fallbackStock.cend() ? std::nullopt : std::optional(*fallback)});
        }
        // Set before the call, so a throw inside it also drops the inventory's memory.
        touched.stock = !decreases.isEmpty();
        container.read(productInventoryProvider).decreaseStocks(sale.branchId, decreases);
        if (charged) {
            if (!container.read(customersProvider).adjustBalance(*sale.customerId, unpaid)) {
                // The closure returns nothing, so a refusal has to become an exception to stop the
                // later steps and reach the catch below.
                throw std::runtime_error("the customer's balance could not be stored");
            }
            touched.customers = true;
        }
        // The one step that needs the handle itself; without a store the sale gets no row and the
        // other steps still run.
        if (sql) insertNewRow(*sql, salesTable, saleRow(sale, position));
        container.read(stockMovementsProvider).recordSale(sale);
        touched.movements = true;
        entry = journal.writeSaleEntry(sale);
        container.read(workSessionsProvider).recordSale(sale);
        touched.shift = true;
        // Set ahead of the call, because a failed record still leaves its entry in memory.
        touched.audit = true;
        container.read(auditLogProvider).record(auditOf(sale));
        // Every sale waits for the server, offline mode or not; the queue reads its jobs again
        // after the transaction has ended, committed or not.
        container.read(offlineSyncQueueProvider).enqueueSale(sale);
    };
    try {
        // False means that there was no transaction to run in, so the same steps are run once more
        // without a handle.
        if (!db.runInOperationalTransaction([&](SqliteDatabase& sql) { work(&sql); })) {
            work(nullptr);
        }
    } catch (const std::exception&) {
        // Reached after the transaction has ended, so a controller built anew reads the store
        // without the failed sale.
        if (touched.stock) container.invalidate(productInventoryProvider);
        if (touched.customers) container.invalidate(customersProvider);
        if (touched.movements) container.invalidate(stockMovementsProvider);
        if (touched.shift) container.invalidate(workSessionsProvider);
        if (touched.audit) container.invalidate(auditLogProvider);
        throw;
    }
    // Waiting until here keeps a failed sale's entry out of the journal's list, so Touched needs
    // no flag for the journal.
    if (entry) journal.addWrittenEntry(*entry);
}

}  // namespace dovrel
