/*
 * Holds the transfer being prepared and keeps memory and the local database in step. Each public
 * setter copies the current state, edits the copy and passes it to change(), which drops an equal
 * draft, stores the new one and then publishes it. The constructor reads the stored draft back
 * through the same database provider. Failures of the read and of the store are logged and not
 * thrown on.
 */
#include "features/inventory_transfers/application/inventory_transfer_draft_controller.h"

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "features/inventory_transfers/data/stored_inventory_transfers.h"
#include "features/inventory_transfers/domain/transfer_rules.h"
#include "features/inventory_transfers/inventory_transfers_log.h"

#include <exception>

namespace dovrel {

InventoryTransferDraftController::InventoryTransferDraftController(ProviderContainer& container)
    : container_(container) {
    try {
        setState(readInventoryTransferDraft(*container_.read(localDatabaseProvider)));
    } catch (const std::exception& e) {
        // An unreadable draft is not written over until the user changes the draft.
        qCWarning(logTransfers, "the transfer draft cannot be read: %s", e.what());
    }
}

void InventoryTransferDraftController::change(InventoryTransferDraft next) {
    // An equal draft ends here, so removing a product that has no item costs no write and
    // publishes no new state.
    if (next == state()) return;
    try {
        // The whole draft is written, not just the edited field, so the next store that succeeds
        // also carries what a failed one left out.
        storeInventoryTransferDraft(*container_.read(localDatabaseProvider), next);
    } catch (const std::exception& e) {
        qCWarning(logTransfers, "the transfer draft cannot be stored: %s", e.what());
    }
    setState(std::move(next));
}

void InventoryTransferDraftController::setBranches(const QString& fromBranchId,
                                                   const std::optional<QString>& toBranchId) {
    InventoryTransferDraft next = state();
    next.fromBranchId = fromBranchId;
    next.toBranchId = toBranchId;
    change(std::move(next));
}

void InventoryTransferDraftController::forgetBranchesNotIn(const QStringList& listed) {
    InventoryTransferDraft next = state();
    // An unset branch is not gone: it stands for a default that is worked out when needed, so it
    // has nothing to lose.
    const auto gone = [&](const std::optional<QString>& id) { return id && !listed.contains(*id); };
    if (!gone(next.fromBranchId) && !gone(next.toBranchId)) return;
    // The two were chosen as a pair: both go back, so the receiver is never the sender.
    next.fromBranchId.reset();
    next.toBranchId.reset();
    change(std::move(next));
}

void InventoryTransferDraftController::setReceivingBranch(const QString& branchId) {
    InventoryTransferDraft next = state();
    next.toBranchId = branchId;
    change(std::move(next));
}

void InventoryTransferDraftController::setNotes(const QString& notes) {
    InventoryTransferDraft next = state();
    next.notes = notes;
    change(std::move(next));
}

void InventoryTransferDraftController::addItem(const Product& product, int amount) {
    InventoryTransferDraft next = state();
    next.items = TransferRules::withAdded(next.items, product, amount);
    change(std::move(next));
}

void InventoryTransferDraftController::removeItem(const QString& productId) {
    InventoryTransferDraft next = state();
    next.items.removeIf(
        [&](const InventoryTransferItem& item) { return item.productId == productId; });
    change(std::move(next));
}

void InventoryTransferDraftController::clearItems() {
    InventoryTransferDraft next = state();
    next.items.clear();
    change(std::move(next));
}

void InventoryTransferDraftController::clearSaved() {
    InventoryTransferDraft next = state();
    // Items and notes go in one change, so the draft is stored once and no half-cleared one is
    // published in between.
    next.items.clear();
    next.notes.clear();
    change(std::move(next));
}

}  // namespace dovrel
