#pragma once

#include "features/cash_boxes/application/seeded_list_controller.h"
#include "features/cash_boxes/domain/cash_box_transfer.h"

namespace dovrel {

// The store's transfers between cash boxes in stored order; a demo store without any gets the
// seed transfer.
class CashBoxTransfersController final : public SeededListController<CashBoxTransfer> {
public:
    static inline const QString storageKey = QStringLiteral("cash_box_transfers_records");

    explicit CashBoxTransfersController(ProviderContainer& container);
};

}  // namespace dovrel
