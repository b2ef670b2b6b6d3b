#pragma once

#include "core/utils/date_time.h"
#include "features/shortages/domain/shortage_entry.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace dovrel {

// The stored object of an entry: 13 keys in a fixed order, absent values as null.
nlohmann::ordered_json shortageEntryToJson(const ShortageEntry& entry);

// Reads a stored object leniently: missing texts read "", the quantity as a whole number (0
// when it is none), an unknown status as fresh, a missing or unreadable time as `readTime`.
// None when the value is not an object or "is_manual_item" is neither a boolean nor null.
std::optional<ShortageEntry> shortageEntryFromJson(const nlohmann::ordered_json& object,
                                                   TimePoint readTime);

}  // namespace dovrel
