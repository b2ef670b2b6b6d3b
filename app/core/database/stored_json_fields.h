#pragma once

#include "core/database/db_row.h"
#include "core/utils/date_time.h"
#include "core/database/stored_row_error.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <optional>

namespace dovrel {

// Readers of the JSON kept in a row's data column. A missing key and null read the same;
// a value of the wrong kind throws StoredRowError, and so does an amount that is not a finite
// number.
nlohmann::ordered_json parseStoredObject(const QString& text);
QString readRequiredText(const nlohmann::ordered_json& object, const char* key);
QString readTextOr(const nlohmann::ordered_json& object, const char* key, const QString& fallback);
std::optional<QString> readOptionalText(const nlohmann::ordered_json& object, const char* key);
double readAmount(const nlohmann::ordered_json& object, const char* key);
double readAmountOr(const nlohmann::ordered_json& object, const char* key, double fallback);
bool readFlagOr(const nlohmann::ordered_json& object, const char* key, bool fallback);
TimePoint readTime(const nlohmann::ordered_json& object, const char* key);
const nlohmann::ordered_json& readArray(const nlohmann::ordered_json& object, const char* key);

// A record's JSON and the columns that hold some of its keys: each key the JSON leaves out takes
// its column's value (text or number); a NULL column leaves it out. A key the JSON holds, even as
// null, stays as it is, so a row written before its keys moved to columns reads as it did.
void addColumnValue(nlohmann::ordered_json& object, const char* key, const SqlValue& value);
struct KeyColumn {
    const char* key;
    const char* column;
};
void addColumnValues(nlohmann::ordered_json& object, const DbRow& row,
                     std::initializer_list<KeyColumn> keys);

// The row's id column when it holds text, else empty; never throws.
QString storedRowId(const DbRow& row);

nlohmann::ordered_json toJsonText(const QString& text);
nlohmann::ordered_json toJsonOptionalText(const std::optional<QString>& text);

}  // namespace dovrel
