#pragma once

#include "features/work_sessions/domain/work_shift.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace dovrel {

// The stored map, all nineteen keys in order: id, shift_number, user_id, user_name, branch_id,
// opened_at, opening_balance, status, closed_at, expected_closing_balance,
// actual_closing_balance, difference, total_sales, cash_sales, credit_sales, receipts_total,
// payments_total, transactions_count, notes.
nlohmann::ordered_json workShiftToJson(const WorkShift& shift);

// Read leniently: missing texts are empty (the branch "branch-main"), amounts that are not
// finite numbers 0, an unreadable opening time the time of reading, an unknown status closed.
// None only for an element that is not a map.
std::optional<WorkShift> workShiftFromJson(const nlohmann::ordered_json& map, TimePoint readTime);

}  // namespace dovrel
