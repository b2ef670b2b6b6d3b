#pragma once

#include "shared/models/purchase.h"

#include <nlohmann/json.hpp>

namespace dovrel {

// A purchase as its row keeps it in data, keys in snake case.
nlohmann::ordered_json purchaseToJson(const Purchase& purchase);
// Throws StoredRowError for an object that breaks the form.
Purchase purchaseFromJson(const nlohmann::ordered_json& object);

}  // namespace dovrel
