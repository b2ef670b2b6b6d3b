#pragma once

#include "shared/models/customer_debt_payment.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace dovrel {

// The stored and pushed map: id, customer_id, customer_name, amount, paid_at, branch_id, note.
nlohmann::ordered_json customerDebtPaymentToJson(const CustomerDebtPayment& payment);

// Read leniently (stored lists and the server's payload): missing texts are empty, the branch
// "branch-main", an amount that is not a finite number 0, an unreadable time the time of
// reading. None only for an element that is not a map.
std::optional<CustomerDebtPayment> customerDebtPaymentFromJson(const nlohmann::ordered_json& map,
                                                               TimePoint readTime);

}  // namespace dovrel
