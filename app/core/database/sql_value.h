#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace dovrel {

// One SQLite value: NULL, INTEGER, REAL, TEXT or BLOB.
using SqlValue = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;

inline bool isNull(const SqlValue& v) { return std::holds_alternative<std::monostate>(v); }

// Booleans are stored as 1 or 0.
inline SqlValue sqlFlag(bool value) { return static_cast<std::int64_t>(value ? 1 : 0); }

// An absent text is stored as NULL.
inline SqlValue sqlOptionalText(const std::optional<QString>& text) {
    return text ? SqlValue(*text) : SqlValue(std::monostate{});
}

}  // namespace dovrel
