/*
 * Reads an amount and accepts it as an int only when nothing would be lost.
 */
#include "shared/data/stored_quantity.h"

#include "core/database/stored_json_fields.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace dovrel {

int readQuantity(const nlohmann::ordered_json& object, const char* key) {
    const double value = readAmount(object, key);
    // NaN fails the first test because it never equals itself; infinities fail the range tests.
    if (value != std::trunc(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        throw StoredRowError(std::string(key) + ": not a whole number");
    }
    return static_cast<int>(value);
}

}  // namespace dovrel
