#pragma once

#include "features/cash_boxes/application/seeded_list_controller.h"
#include "features/cash_boxes/domain/cash_box.h"

namespace dovrel {

// The store's cash boxes in stored order; a demo store without any gets the seed boxes.
class CashBoxesController final : public SeededListController<CashBox> {
public:
    static inline const QString storageKey = QStringLiteral("cash_boxes_records");

    explicit CashBoxesController(ProviderContainer& container);
};

}  // namespace dovrel
