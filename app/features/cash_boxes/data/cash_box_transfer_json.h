#pragma once

#include "features/cash_boxes/domain/cash_box_transfer.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace dovrel {

// The stored map, keys in order: id, transfer_number, from_cash_box_id, to_cash_box_id,
// amount, branch_id, created_at, created_by, note.
nlohmann::ordered_json cashBoxTransferToJson(const CashBoxTransfer& transfer);
// Read leniently: missing texts empty, the branch "branch-main", the author "system", an amount
// that is not a finite number 0, an unreadable time the time of reading. None only for an
// element that is not a map.
std::optional<CashBoxTransfer> cashBoxTransferFromJson(const nlohmann::ordered_json& map,
                                                       TimePoint readTime);

}  // namespace dovrel
