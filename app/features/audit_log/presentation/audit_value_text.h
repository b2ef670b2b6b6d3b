#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// A stored before/after map as plain text: "{key: value, ...}", texts without quotes, nested
// maps and lists in the same form, keys in their stored order.
QString auditValueText(const nlohmann::ordered_json& value);

}  // namespace dovrel
