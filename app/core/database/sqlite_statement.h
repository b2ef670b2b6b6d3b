#pragma once

#include "core/database/db_row.h"
#include "core/database/sql_value.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace dovrel {

// One prepared statement; finalized when it goes. Prepare once, then bind, step and reset
// for every row of a batch.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1.
    void bind(int index, const SqlValue& value);
    void bindAll(const QList<SqlValue>& values);

    // True while a result row is ready; false when the statement is done.
    bool step();
    // Steps to the end; for statements without result rows.
    void run();
    // Ready to run again with new values.
    void reset();

    int columnCount() const;
    SqlValue columnValue(int column) const;
    // The column's UTF-8 bytes when it holds TEXT, valid until the next step or reset, for a
    // reader that converts or looks them up itself; nullopt for any other type.
    std::optional<QByteArrayView> columnUtf8(int column) const;
    // The current result row, columns by name.
    DbRow row();

    // Every result row, then reset.
    QList<DbRow> readAll();

private:
    [[noreturn]] void fail(int code) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    QStringList columnNames_;
};

}  // namespace dovrel
