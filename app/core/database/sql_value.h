#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>

namespace dovrel {

// One SQLite value: NULL, INTEGER, REAL, TEXT or BLOB.
using SqlValue = std::variant<std::monostate, std::int64_t, double, QString, QByteArray>;

inline bool isNull(const SqlValue& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace dovrel
