#pragma once

#include "core/utils/date_time.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

struct InventoryTransferItem {
    QString productId;
    QString productName;  // the Arabic name when the item was made
    int quantity = 0;

    friend bool operator==(const InventoryTransferItem&, const InventoryTransferItem&) = default;
};

// Stock moved from one branch to another.
struct InventoryTransfer {
    QString id;      // "transfer-" and its sequence
    QString number;  // TRN-yyyyMMdd-NNNN, the same sequence
    QString fromBranchId;
    QString toBranchId;
    TimePoint createdAt{};
    QString notes;
    QList<InventoryTransferItem> items;

    friend bool operator==(const InventoryTransfer&, const InventoryTransfer&) = default;
};

// The transfer being prepared. It outlives the screen and is kept in the store, so leaving the
// screen or a restart loses nothing.
struct InventoryTransferDraft {
    std::optional<QString> fromBranchId;  // none: the branch the screens work on
    std::optional<QString> toBranchId;    // none: the first other branch
    QString notes;
    QList<InventoryTransferItem> items;

    friend bool operator==(const InventoryTransferDraft&,
                           const InventoryTransferDraft&) = default;
};

// What the screen shows of the saved transfers; the transfers stay in the store.
struct InventoryTransfersState {
    std::int64_t count = 0;
    std::optional<InventoryTransfer> newest;

    friend bool operator==(const InventoryTransfersState&,
                           const InventoryTransfersState&) = default;
};

}  // namespace dovrel
