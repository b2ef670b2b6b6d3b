#pragma once

#include "core/database/sql_value.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace dovrel {

// A row that breaks its mapping (a required column missing, NULL or of another kind).
class RowMappingError : public std::runtime_error {
public:
    explicit RowMappingError(const std::string& what) : std::runtime_error(what) {}
};

// Columns by name, in the order they were added.
class DbRow {
public:
    DbRow() = default;
    DbRow(std::initializer_list<std::pair<QString, SqlValue>> columns) : columns_(columns) {}

    void set(const QString& column, SqlValue value);
    // Adds a column without looking for one of the same name; for rows read from a statement.
    void append(const QString& column, SqlValue value) {
        columns_.append({column, std::move(value)});
    }
    void reserve(qsizetype columnCount) { columns_.reserve(columnCount); }
    bool has(const QString& column) const;
    const SqlValue& value(const QString& column) const;  // NULL when absent
    const QList<std::pair<QString, SqlValue>>& columns() const { return columns_; }

    // Required reads throw RowMappingError; optional ones give none for NULL or absent.
    QString requiredText(const QString& column) const;
    std::int64_t requiredInt(const QString& column) const;
    double requiredNumber(const QString& column) const;  // INTEGER or REAL
    std::optional<QString> optionalText(const QString& column) const;
    std::optional<std::int64_t> optionalInt(const QString& column) const;
    // A stored flag is true exactly when it holds 1.
    bool requiredFlag(const QString& column) const { return requiredInt(column) == 1; }
    bool flagOr(const QString& column, bool whenNull) const {
        const auto stored = optionalInt(column);
        return stored ? *stored == 1 : whenNull;
    }

    friend bool operator==(const DbRow&, const DbRow&) = default;

private:
    QList<std::pair<QString, SqlValue>> columns_;
};

}  // namespace dovrel
