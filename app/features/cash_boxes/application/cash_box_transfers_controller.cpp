/*
 * Hands the storage key, the JSON converters and the seeds to the base class, which does the
 * loading; without mock data the seed list is empty and nothing is written.
 */
#include "features/cash_boxes/application/cash_box_transfers_controller.h"

#include "features/branches/application/should_seed_mock_data.h"
#include "features/cash_boxes/data/cash_box_transfer_json.h"
#include "features/cash_boxes/domain/cash_box_seeds.h"

namespace dovrel {

CashBoxTransfersController::CashBoxTransfersController(ProviderContainer& container)
    : SeededListController(
          container, storageKey, "cash-box transfers",
          shouldSeedMockData(container) ? seedCashBoxTransfers() : QList<CashBoxTransfer>{},
          cashBoxTransferToJson, cashBoxTransferFromJson) {}

}  // namespace dovrel
