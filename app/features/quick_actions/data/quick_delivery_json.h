#pragma once

#include "features/quick_actions/domain/quick_delivery_entry.h"

#include <nlohmann/json.hpp>

namespace dovrel {

// The stored form: eight keys, the amount as a real and the time as ISO local text.
nlohmann::ordered_json quickDeliveryToJson(const QuickDeliveryEntry& entry);
// Missing or null texts read as "", other values as their text; a missing amount as 0; a
// time that is missing or cannot be read as `readAt`.
QuickDeliveryEntry quickDeliveryFromJson(const nlohmann::ordered_json& object, TimePoint readAt);

}  // namespace dovrel
