#pragma once

#include "core/database/sql_value.h"

#include <nlohmann/json.hpp>

namespace dovrel {

// A column that holds a record as JSON text, parsed; a discarded value when it
// is not text or not JSON, so that a caller tests is_object() once.
inline nlohmann::ordered_json storedJson(const SqlValue& value) {
    const auto* text = std::get_if<QString>(&value);
    if (!text) return nlohmann::ordered_json::value_t::discarded;
    return nlohmann::ordered_json::parse(text->toStdString(), nullptr, false);
}

// The text of a column, empty for anything else; for naming a row in a log
// line.
inline QString storedText(const SqlValue& value) {
    const auto* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

}  // namespace dovrel
