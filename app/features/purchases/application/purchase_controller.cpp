/*
 * Keeps one draft purchase in memory and in the database, and turns it into a saved purchase.
 * Changes to the draft go through changeDraft, which stores it and then publishes the new state.
 * Saving runs stock, supplier balance, purchase row, movements, journal, audit and the next draft
 * as one unit of work, and moves the counters and the state only once that has succeeded.
 * lastSequence_ and counted_ govern the numbering: the next number is built on lastSequence_ + 1,
 * and nothing is saved while counted_ is false.
 */
#include "features/purchases/application/purchase_controller.h"

#include "core/database/local_database_provider.h"
#include "core/database/sqlite_database.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/audit_log/application/audit_log_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/customers/application/customers_providers.h"
#include "features/products/application/products_providers.h"
#include "features/purchases/domain/purchase_draft.h"
#include "features/purchases/purchases_log.h"
#include "features/stock/application/stock_providers.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

AuditLogController::RecordArgs auditOf(const Purchase& purchase) {
    Json after = Json::object();
    after["purchase_number"] = purchase.number.toStdString();
    after["total"] = purchase.total;
    // A purchase without a supplier is recorded with an explicit null, so the key is present in
    // every entry.
    after["supplier_id"] =
        purchase.supplierId ? Json(purchase.supplierId->toStdString()) : Json(nullptr);
    after["items_count"] = purchase.items.size();
    AuditLogController::RecordArgs args;
    args.action = AuditLogAction::create;
    args.module = QStringLiteral("purchases");
    args.branchId = purchase.branchId;
    args.entityId = purchase.id;
    args.entityLabel = purchase.number;
    args.description = QStringLiteral("تم حفظ فاتورة مشتريات وزيادة مخزون الفرع.");
    args.after = std::move(after);
    return args;
}

// The stock a branch without its own quantity starts from: the product's stored stock, which
// is what every screen shows for that branch.
std::optional<qint64> storedStockOf(ProviderContainer& container, const QString& productId) {
    const auto& index = container.read(productCatalogProvider).index();
    // With no index, or a product that is not in it, the starting stock is reported as unknown
    // rather than as zero.
    if (!index) return std::nullopt;
    const qsizetype i = index->indexOfId(productId);
    if (i < 0) return std::nullopt;
    return index->products()[i].stock;
}

}  // namespace

PurchaseController::PurchaseController(ProviderContainer& container) : container_(container) {
    LocalDatabaseService& db = *container.read(localDatabaseProvider);
    PurchaseTotals totals;
    std::optional<Purchase> draft;
    try {
        db.readOperational([&](SqliteDatabase& sql) {
            totals = readPurchaseTotals(sql);
            draft = readPurchaseDraft(sql);
        });
    } catch (const std::exception& e) {
        // An exception from either read ends here, so a draft that cannot be read also blocks
        // saving until takeNumberFromStore has read the totals.
        counted_ = false;
        qCWarning(logPurchases, "the stored purchases cannot be read: %s", e.what());
    }
    // Must be set before newDraft runs below, which numbers the draft from it: with 41 as the last
    // sequence the new draft takes 42.
    lastSequence_ = totals.lastSequence;
    PurchaseState state;
    state.savedCount = totals.count;
    state.savedTotal = totals.total;
    state.draft = draft ? PurchaseDraft::recalculated(*draft) : newDraft();
    setState(std::move(state));
    // The watch starts after setState because followSelectedBranch compares the selection with
    // state().draft.
    selectedBranch_ = ProviderWatch<SelectedBranchNotifier>(
        container_, selectedBranchProvider, this,
        [this](SelectedBranchNotifier&) { followSelectedBranch(); });
    // A stored draft of another branch comes to the one the screen works on, and a number
    // given before the last purchases were saved becomes the one its save will take.
    followSelectedBranch();
    if (draft && counted_) showNextNumber();
}

void PurchaseController::takeNumberFromStore() {
    PurchaseTotals totals;
    try {
        if (!container_.read(localDatabaseProvider)->readOperational([&](SqliteDatabase& sql) {
                totals = readPurchaseTotals(sql);
            })) {
            // The read did not take place, so the counters, the draft's number and counted_ stay
            // as they were.
            return;
        }
    } catch (const std::exception& e) {
        qCWarning(logPurchases, "the stored purchases cannot be read: %s", e.what());
        return;
    }
    counted_ = true;
    // State is published only when the store has moved on. The maximum keeps numbering from going
    // back: with lastSequence_ at 41, a store at 44 gives the draft 45, while a store at 40 with a
    // different count still gives 42.
    if (totals.lastSequence > lastSequence_ || totals.count != state().savedCount) {
        lastSequence_ = std::max(lastSequence_, totals.lastSequence);
        PurchaseState next = state();
        next.savedCount = totals.count;
        next.savedTotal = totals.total;
        setState(std::move(next));
    }
    showNextNumber();
}

void PurchaseController::showNextNumber() {
    const QString number = PurchaseDraft::number(state().draft.createdAt, lastSequence_ + 1);
    // An unchanged number ends here, which spares a database write and a state change.
    if (state().draft.number == number) return;
    Purchase draft = state().draft;
    draft.number = number;
    changeDraft(std::move(draft));
}

Purchase PurchaseController::newDraft() const {
    return PurchaseDraft::empty(platform().clock->now(), lastSequence_ + 1,
                                container_.read(supplierCustomersProvider).state(),
                                documentBranchId(container_));
}

void PurchaseController::followSelectedBranch() {
    // While a change of the list is still being told the selection may name a branch already
    // gone; the draft goes where the selection is about to move.
    const QString branchId = documentBranchId(container_);
    if (state().draft.branchId == branchId) return;
    Purchase draft = state().draft;
    draft.branchId = branchId;
    changeDraft(std::move(draft));
}

void PurchaseController::storeDraft(const Purchase& draft) {
    try {
        container_.read(localDatabaseProvider)
            ->runInOperationalTransaction(
                [&](SqliteDatabase& sql) { storePurchaseDraft(sql, draft); });
    } catch (const std::exception& e) {
        // The draft still holds in memory; the next change stores it again.
        qCWarning(logPurchases, "the draft purchase cannot be stored: %s", e.what());
    }
}

// Edits, renumbering and branch moves all end here. storeDraft handles its own exceptions, so the
// state takes the new draft even when the write failed, and the screen keeps what the user
// entered.
void PurchaseController::changeDraft(Purchase draft) {
    storeDraft(draft);
    PurchaseState next = state();
    next.draft = std::move(draft);
    setState(std::move(next));
}

// As in the edits below, PurchaseDraft returns a changed copy of the draft, and the state is
// replaced as a whole rather than edited in place.
void PurchaseController::addProduct(const Product& product) {
    changeDraft(PurchaseDraft::withProduct(state().draft, product));
}

void PurchaseController::updateQuantity(const QString& lineId, int quantity) {
    changeDraft(PurchaseDraft::withQuantity(state().draft, lineId, quantity));
}

void PurchaseController::updateUnitCost(const QString& lineId, double unitCost) {
    changeDraft(PurchaseDraft::withUnitCost(state().draft, lineId, unitCost));
}

void PurchaseController::removeItem(const QString& lineId) {
    changeDraft(PurchaseDraft::withoutLine(state().draft, lineId));
}

void PurchaseController::setSupplier(const std::optional<Customer>& supplier) {
    // An empty choice is ignored, so the draft keeps the supplier it has.
    if (!supplier) return;
    changeDraft(PurchaseDraft::withSupplier(state().draft, supplier));
}

void PurchaseController::startNewPurchase() { changeDraft(newDraft()); }

// Refusals come first: no lines, unknown numbering, then a branch that takes no documents. Only
// the last of them changes the draft. After that the work runs, and the members and the state are
// touched once it has succeeded.
PurchaseSaveOutcome PurchaseController::saveCurrentPurchase() {
    // A reference into the state, not a copy: the state must not be replaced before its last use,
    // in work or in the catch.
    const Purchase& draft = state().draft;
    if (draft.items.isEmpty()) return PurchaseSaveOutcome::empty;
    if (!counted_) {
        qCWarning(logPurchases, "a purchase is not saved while the stored ones are unknown");
        return PurchaseSaveOutcome::notStored;
    }
    if (!takesDocuments(container_, draft.branchId)) {
        followSelectedBranch();
        return PurchaseSaveOutcome::branchMoved;
    }
    const TimePoint now = platform().clock->now();
    // Numbered by the store as it stands in the save's own transaction: a number shown before
    // purchases were saved elsewhere is not given twice.
    std::int64_t sequence = lastSequence_ + 1;
    Purchase purchase;

    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    JournalEntriesController& journal = container_.read(journalEntriesProvider);
    bool touchedStock = false, touchedBalance = false, touchedMovements = false;
    std::optional<JournalEntry> entry;
    Purchase next;
    // A step that throws leaves its own controller as it was; the ones before it are read
    // again from the store below.
    const auto work = [&](SqliteDatabase* sql) {
        // With lastSequence_ at 41 and the store at 44, this purchase takes 45 and the next draft
        // 46. Without a database the value set above stands, here 42.
        if (sql) sequence = std::max(lastSequence_, readPurchaseTotals(*sql).lastSequence) + 1;
        purchase = PurchaseDraft::saved(draft, sequence, now);
        ProductInventoryNotifier& inventory = container_.read(productInventoryProvider);
        for (const PurchaseItem& line : purchase.items) {
            // Raised before the call, not after it: if the second line throws, the first has
            // already changed the stock, and the catch must know.
            touchedStock = true;
            inventory.increaseStock(purchase.branchId, line.productId, line.quantity,
                                    storedStockOf(container_, line.productId));
        }
        if (purchase.supplierId) {
            touchedBalance = true;
            if (!container_.read(customersProvider)
                     .adjustBalance(*purchase.supplierId, purchase.total)) {
                // A false result becomes an exception, because that is what makes the whole save
                // fail.
                throw std::runtime_error("the supplier's balance could not be stored");
            }
        }
        if (sql) insertPurchase(*sql, purchase, sequence);
        // Also stands for the audit log, written two steps later; the catch invalidates both
        // together.
        touchedMovements = true;
        container_.read(stockMovementsProvider).recordPurchase(purchase);
        entry = journal.writePurchaseEntry(purchase);
        container_.read(auditLogProvider).record(auditOf(purchase));
        next = PurchaseDraft::empty(now, sequence + 1,
                                    container_.read(supplierCustomersProvider).state(),
                                    documentBranchId(container_));
        // Stored with the purchase itself, so that a restart does not bring the saved purchase
        // back as a draft.
        if (sql) storePurchaseDraft(*sql, next);
    };
    try {
        // False is taken to mean that the callback did not run. The same steps then run with a
        // null sql, skipping the totals read, the purchase row and the stored draft.
        if (!db.runInOperationalTransaction([&](SqliteDatabase& sql) { work(&sql); })) {
            work(nullptr);
        }
    } catch (const std::exception& e) {
        qCWarning(logPurchases, "the purchase %s was not saved: %s", qUtf8Printable(draft.number),
                  e.what());
        if (touchedStock) container_.invalidate(productInventoryProvider);
        if (touchedBalance) container_.invalidate(customersProvider);
        if (touchedMovements) {
            container_.invalidate(stockMovementsProvider);
            container_.invalidate(auditLogProvider);
        }
        return PurchaseSaveOutcome::notStored;
    }
    // The entry joins the journal's own state only after the work has succeeded, which is why the
    // catch has no journal to invalidate.
    if (entry) journal.addWrittenEntry(*entry);
    lastSequence_ = sequence;
    PurchaseState after;
    after.draft = std::move(next);
    // Counted on from the figures in the state, not read again. If the state says 41 and the store
    // already held 44, this gives 42 against 45, and takeNumberFromStore later sees the difference
    // and takes the store's figures.
    after.savedCount = state().savedCount + 1;
    after.savedTotal = state().savedTotal + purchase.total;
    setState(std::move(after));
    return PurchaseSaveOutcome::saved;
}

// After a failed read the result is a default page, and the reason goes to the log, not to the
// caller.
PurchasePage PurchaseController::page(std::optional<std::int64_t> below, int limit) const {
    PurchasePage page;
    try {
        container_.read(localDatabaseProvider)
            ->readOperational(
                [&](SqliteDatabase& sql) { page = readPurchasePage(sql, below, limit); });
    } catch (const std::exception& e) {
        qCWarning(logPurchases, "the saved purchases cannot be read: %s", e.what());
    }
    return page;
}

}  // namespace dovrel
