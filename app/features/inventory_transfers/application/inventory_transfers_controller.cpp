/*
 * Saves stock transfers and answers for the saved ones. The constructor reads the highest
 * sequence, the count and the newest transfer. createTransfer() first has the request checked,
 * then changes the stock, inserts the transfer and records the movements as one piece of work, and
 * moves the sequence and the state forward once that has succeeded. page() reads saved transfers
 * on demand and leaves the state alone. Stock and movements belong to other providers, which are
 * invalidated when the work fails after touching them.
 */
#include "features/inventory_transfers/application/inventory_transfers_controller.h"

#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/utils/document_number_generator.h"
#include "features/branches/application/document_branch.h"
#include "features/inventory_transfers/domain/transfer_rules.h"
#include "features/inventory_transfers/inventory_transfers_log.h"
#include "features/products/application/products_providers.h"
#include "features/stock/application/stock_providers.h"

#include <QStringList>

#include <exception>

namespace dovrel {

InventoryTransfersController::InventoryTransfersController(ProviderContainer& container)
    : container_(container) {
    InventoryTransfersState state;
    try {
        container.read(localDatabaseProvider)
            ->readOperational([&](SqliteDatabase& sql) {
                const InventoryTransferTotals totals = readInventoryTransferTotals(sql);
                lastSequence_ = totals.lastSequence;
                state.count = totals.count;
                // One row is enough for the newest. If it cannot be read the page comes back
                // empty, and newest stays unset though the count is above zero.
                const InventoryTransferPage newest =
                    readInventoryTransferPage(sql, std::nullopt, 1);
                if (!newest.transfers.isEmpty()) state.newest = newest.transfers.first();
            });
    } catch (const std::exception& e) {
        // Without the highest sequence the next transfer would start at 1 and could clash with a
        // stored one, so createTransfer() refuses while this is false.
        counted_ = false;
        qCWarning(logTransfers, "the stored transfers cannot be read: %s", e.what());
    }
    setState(std::move(state));
}

std::optional<QString> InventoryTransfersController::createTransfer(
    const QString& fromBranchId, const QList<InventoryTransferItem>& items, const QString& notes,
    const QString& toBranchId) {
    const auto& index = container_.read(productCatalogProvider).index();
    ProductInventoryNotifier& inventory = container_.read(productInventoryProvider);
    const auto findProduct = [&](const QString& id) -> const Product* {
        if (!index) return nullptr;
        const qsizetype i = index->indexOfId(id);
        return i < 0 ? nullptr : &index->products()[i];
    };
    const auto listed = [this](const QString& id) { return takesDocuments(container_, id); };
    // Everything is checked before the first change, and this is also what lets the work below use
    // findProduct's answer without a null check.
    if (auto refused = TransferRules::refusal(
            fromBranchId, toBranchId, listed, items, findProduct,
            [&](const Product& p) { return inventory.stockFor(fromBranchId, p.id, p.stock); })) {
        return refused;
    }
    if (!counted_) {
        qCWarning(logTransfers, "a transfer is not saved while the stored ones are unknown");
        return TransferMessages::notStored;
    }

    const std::int64_t sequence = lastSequence_ + 1;
    InventoryTransfer transfer;
    transfer.id = QStringLiteral("transfer-%1").arg(sequence);
    const TimePoint now = platform().clock->now();
    transfer.number = DocumentNumberGenerator::generate(now, static_cast<int>(sequence),
                                                        TransferRules::numberPrefix);
    transfer.createdAt = now;
    transfer.fromBranchId = fromBranchId;
    transfer.toBranchId = toBranchId;
    transfer.notes = notes;
    transfer.items = items;

    // Set just before the calls they stand for, so a call that throws halfway still counts as
    // having touched its provider.
    bool touchedStock = false, touchedMovements = false;
    const auto work = [&](SqliteDatabase* sql) {
        QStringList productIds;
        for (const InventoryTransferItem& item : items) {
            touchedStock = true;
            const std::optional<qint64> stored = findProduct(item.productId)->stock;
            inventory.decreaseStock(fromBranchId, item.productId, item.quantity, stored);
            inventory.increaseStock(toBranchId, item.productId, item.quantity, stored);
            productIds << item.productId;
        }
        // With no database there is no row to insert; the stock and the movements are still
        // changed.
        if (sql) insertInventoryTransfer(*sql, transfer, sequence);
        touchedMovements = true;
        container_.read(stockMovementsProvider)
            .recordTransfer(transfer.id, fromBranchId, toBranchId, productIds);
    };
    try {
        // A false answer is taken as the work not having run, so it is run here once without a
        // database.
        if (!container_.read(localDatabaseProvider)
                 ->runInOperationalTransaction([&](SqliteDatabase& sql) { work(&sql); })) {
            work(nullptr);
        }
    } catch (const std::exception& e) {
        qCWarning(logTransfers, "the transfer %s was not saved: %s", qUtf8Printable(transfer.id),
                  e.what());
        if (touchedStock) container_.invalidate(productInventoryProvider);
        if (touchedMovements) container_.invalidate(stockMovementsProvider);
        return TransferMessages::notStored;
    }
    // Moved on after success alone: if saving sequence 8 fails, lastSequence_ stays 7 and the next
    // try is 8 again.
    lastSequence_ = sequence;
    InventoryTransfersState next;
    next.count = state().count + 1;
    next.newest = std::move(transfer);
    setState(std::move(next));
    return std::nullopt;
}

InventoryTransferPage InventoryTransfersController::page(std::optional<std::int64_t> below,
                                                         int limit) const {
    // Stays empty when the read fails, and without nextBelow the caller sees the end of the list.
    InventoryTransferPage page;
    try {
        container_.read(localDatabaseProvider)
            ->readOperational(
                [&](SqliteDatabase& sql) { page = readInventoryTransferPage(sql, below, limit); });
    } catch (const std::exception& e) {
        qCWarning(logTransfers, "the saved transfers cannot be read: %s", e.what());
    }
    return page;
}

}  // namespace dovrel
