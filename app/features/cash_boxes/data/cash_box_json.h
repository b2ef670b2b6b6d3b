#pragma once

#include "features/cash_boxes/domain/cash_box.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace dovrel {

// The stored map, keys in order: id, name, type, branch_id, account_id, opening_balance,
// current_balance, is_active, notes, is_primary.
nlohmann::ordered_json cashBoxToJson(const CashBox& box);
// Read leniently: missing texts empty, an unknown type branch, amounts that are not finite
// numbers 0, active unless stored otherwise, not primary unless stored so. None only for an
// element that is not a map.
std::optional<CashBox> cashBoxFromJson(const nlohmann::ordered_json& map);

}  // namespace dovrel
