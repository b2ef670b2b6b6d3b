#pragma once

#include "core/state/state_controller.h"
#include "features/inventory_transfers/domain/inventory_transfer.h"
#include "shared/models/product.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The transfer the transfer screen prepares. It is stored with every change, so it is there
// again when the screen is opened after leaving it, and after a restart. A change that cannot
// be stored still holds in memory (logged); the next one stores it again. UI thread only.
class InventoryTransferDraftController final : public StateController<InventoryTransferDraft> {
public:
    explicit InventoryTransferDraftController(ProviderContainer& container);

    // The sending branch, and the receiving one that goes with it (none: the first other).
    void setBranches(const QString& fromBranchId, const std::optional<QString>& toBranchId);
    void setReceivingBranch(const QString& branchId);
    // Chosen branches of which `listed` lacks one go back to their defaults; the lines stay.
    void forgetBranchesNotIn(const QStringList& listed);
    void setNotes(const QString& notes);
    // The product's item raised by the amount, or a new one.
    void addItem(const Product& product, int amount);
    void removeItem(const QString& productId);
    // The items go; the branches and the notes stay.
    void clearItems();
    // After a save: the items and the notes go; the branches stay for the next transfer.
    void clearSaved();

private:
    void change(InventoryTransferDraft next);

    ProviderContainer& container_;
};

}  // namespace dovrel
