#pragma once

namespace dovrel {

// The header's quick actions, in the order they stand.
enum class HeaderQuickAction { expense, supplierOperation, customer, delivery, shortage };

}  // namespace dovrel
