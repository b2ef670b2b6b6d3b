#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/branches/application/selected_branch_notifier.h"
#include "features/purchases/data/stored_purchases.h"
#include "features/purchases/domain/purchase_state.h"
#include "shared/models/customer.h"
#include "shared/models/product.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

class ProviderContainer;

// The draft purchase that the purchases screen edits, and the saving of it. The draft is
// stored with every change, so it is there again after a restart; saved purchases stay in the
// purchases table and are read in pages, newest first. The draft is always on the selected
// branch: a new choice, or a selection moved by a change of the branch list, moves it too, so
// the purchase goes where the screen says and its products show that branch's stock. Numbers
// follow the highest sequence ever stored, so none repeats across runs. UI thread only.
class PurchaseController final : public StateController<PurchaseState> {
public:
    explicit PurchaseController(ProviderContainer& container);

    void addProduct(const Product& product);
    void updateQuantity(const QString& lineId, int quantity);
    void updateUnitCost(const QString& lineId, double unitCost);
    void removeItem(const QString& lineId);
    void setSupplier(const std::optional<Customer>& supplier);
    // Raises the branch's stock of every line, adds the total to the supplier, stores the
    // purchase, one movement per line, its journal entry and an audit entry, and the next
    // draft, all in one transaction. After a failure nothing of it is kept and the draft stays.
    // A draft on a branch the store no longer lists is not saved: it moves to the selected
    // branch, for the user to see before saving again. The number is the store's next one, read
    // in the save's own transaction.
    PurchaseSaveOutcome saveCurrentPurchase();
    // The draft is thrown away; the new one takes the first supplier, the branch selected now
    // and the current time, and the same number.
    void startNewPurchase();

    PurchasePage page(std::optional<std::int64_t> below, int limit) const;

    // Reads the saved purchases' count and last number again, so that the draft shows the
    // number its save will take; the screen asks when it opens.
    void takeNumberFromStore();

private:
    // The draft takes the number after the last one saved, on the day it was numbered.
    void showNextNumber();
    Purchase newDraft() const;
    void changeDraft(Purchase draft);
    void storeDraft(const Purchase& draft);
    void followSelectedBranch();

    ProviderContainer& container_;
    std::int64_t lastSequence_ = 0;
    // False while the stored purchases could not be counted: a number must not be given twice.
    bool counted_ = true;
    ProviderWatch<SelectedBranchNotifier> selectedBranch_;
};

}  // namespace dovrel
