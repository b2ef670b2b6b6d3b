/*
 * Hands the key, converters and seeds for cash boxes to the base class; the lambda drops the read
 * time the base passes, since a cash box is decoded from its map alone.
 */
#include "features/cash_boxes/application/cash_boxes_controller.h"

#include "features/branches/application/should_seed_mock_data.h"
#include "features/cash_boxes/data/cash_box_json.h"
#include "features/cash_boxes/domain/cash_box_seeds.h"

namespace dovrel {

CashBoxesController::CashBoxesController(ProviderContainer& container)
    : SeededListController(
          container, storageKey, "cash boxes",
          shouldSeedMockData(container) ? seedCashBoxes() : QList<CashBox>{}, cashBoxToJson,
          [](const nlohmann::ordered_json& map, TimePoint) { return cashBoxFromJson(map); }) {}

}  // namespace dovrel
