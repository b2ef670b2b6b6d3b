#pragma once

#include "core/state/state_controller.h"
#include "features/inventory_transfers/data/stored_inventory_transfers.h"
#include "features/inventory_transfers/domain/inventory_transfer.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

class ProviderContainer;

// Stock moved between branches. Transfers stay in the inventory_transfers table and are read
// in pages; the state holds only their count and the newest. Numbers follow the highest
// sequence ever stored, so none repeats across runs. UI thread only.
class InventoryTransfersController final : public StateController<InventoryTransfersState> {
public:
    explicit InventoryTransfersController(ProviderContainer& container);

    // Checks the request (the first failed check answers, in Arabic; a branch the store no longer
    // lists is refused), then lowers the sending branch and raises the receiving one for every
    // item, stores the transfer and two movements per item in one transaction. None when saved;
    // after any refusal or failure nothing has changed.
    std::optional<QString> createTransfer(const QString& fromBranchId,
                                          const QList<InventoryTransferItem>& items,
                                          const QString& notes, const QString& toBranchId);

    InventoryTransferPage page(std::optional<std::int64_t> below, int limit) const;

private:
    ProviderContainer& container_;
    std::int64_t lastSequence_ = 0;
    bool counted_ = true;
};

}  // namespace dovrel
