/*
 * Keeps a row as a list of name and value pairs and finds columns by a linear, case-sensitive
 * scan. The typed readers all go through value, which answers NULL for an absent column, so absent
 * and NULL look alike to them, while has tells them apart. A value of the wrong kind becomes a
 * RowMappingError that names the column.
 */
#include "core/database/db_row.h"

namespace dovrel {

namespace {
// Lives as long as the program, so value can return a reference to it for an absent column.
const SqlValue kNull{};

RowMappingError mappingError(const QString& column, const char* expected) {
    return RowMappingError("column " + column.toStdString() + " is not " + expected);
}
}  // namespace

// Replacing a value keeps the column's position; a new name goes to the end.
void DbRow::set(const QString& column, SqlValue value) {
    for (auto& entry : columns_) {
        if (entry.first == column) {
            entry.second = std::move(value);
            return;
        }
    }
    columns_.append({column, std::move(value)});
}

bool DbRow::has(const QString& column) const {
    for (const auto& entry : columns_) {
        if (entry.first == column) return true;
    }
    return false;
}

// When append has added a name twice, the first entry wins, and set changes that same entry. The
// reference holds only until the row is changed or destroyed.
const SqlValue& DbRow::value(const QString& column) const {
    for (const auto& entry : columns_) {
        if (entry.first == column) return entry.second;
    }
    return kNull;
}

QString DbRow::requiredText(const QString& column) const {
    const SqlValue& v = value(column);
    if (const auto* text = std::get_if<QString>(&v)) return *text;
    throw mappingError(column, "text");
}

std::int64_t DbRow::requiredInt(const QString& column) const {
    const SqlValue& v = value(column);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    throw mappingError(column, "an integer");
}

// A whole number may be stored as an integer, so 3 reads as 3.0; beyond 2^53 the conversion can
// round.
double DbRow::requiredNumber(const QString& column) const {
    const SqlValue& v = value(column);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    throw mappingError(column, "a number");
}

std::optional<QString> DbRow::optionalText(const QString& column) const {
    const SqlValue& v = value(column);
    if (isNull(v)) return std::nullopt;
    if (const auto* text = std::get_if<QString>(&v)) return *text;
    throw mappingError(column, "text or NULL");
}

std::optional<std::int64_t> DbRow::optionalInt(const QString& column) const {
    const SqlValue& v = value(column);
    if (isNull(v)) return std::nullopt;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    throw mappingError(column, "an integer or NULL");
}

}  // namespace dovrel
