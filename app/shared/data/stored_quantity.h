#pragma once

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// A whole number kept in a row's data; throws StoredRowError when it is missing or is not a
// whole number that fits an int.
int readQuantity(const nlohmann::ordered_json& object, const char* key);

}  // namespace dovrel
