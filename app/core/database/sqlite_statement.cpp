/*
 * Carries one SQL text through SQLite's prepare, bind, step and reset cycle, turning C++ values
 * into parameters and result columns back into SqlValue or DbRow. Column reads are meaningful only
 * after step() has returned true, and values are bound before the first step or after a reset. The
 * handle has one owner at a time and passes on by move. SQLite errors in preparing, binding and
 * stepping leave as exceptions that carry the SQL text.
 */
#include "core/database/sqlite_statement.h"

#include "core/database/database_error.h"

#include <sqlite3.h>

#include <utility>

namespace dovrel {

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray text = sql.toUtf8();
    const int rc =
        sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw DatabaseError(std::string(sqlite3_errmsg(db_)) + " in: " + text.toStdString(), rc);
    }
    // SQLite reports success but gives no handle for text that holds only blanks or comments.
    if (stmt_ == nullptr) throw DatabaseError("empty statement: " + text.toStdString());
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      columnNames_(std::move(other.columnNames_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test a self-move would finalize the very handle it is about to keep.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
        columnNames_ = std::move(other.columnNames_);
    }
    return *this;
}

void SqliteStatement::fail(int code) const {
    const char* sql = sqlite3_sql(stmt_);
    throw DatabaseError(std::string(sqlite3_errmsg(db_)) + " in: " + (sql ? sql : ""), code);
}

void SqliteStatement::bind(int index, const SqlValue& value) {
    int rc = SQLITE_OK;
    if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is gone at the end
        // of this block, before the statement is stepped.
        rc = sqlite3_bind_text64(stmt_, index, utf8.constData(),
                                 static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(stmt_, index, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(stmt_, index, *d);
    } else if (const auto* blob = std::get_if<QByteArray>(&value)) {
        rc = sqlite3_bind_blob64(stmt_, index, blob->constData(),
                                 static_cast<sqlite3_uint64>(blob->size()), SQLITE_TRANSIENT);
    } else {
        rc = sqlite3_bind_null(stmt_, index);
    }
    if (rc != SQLITE_OK) fail(rc);
}

void SqliteStatement::bindAll(const QList<SqlValue>& values) {
    // values[0] goes to parameter 1. A list that is too long throws from bind, while one that is
    // too short raises no error: the remaining parameters keep what they had, which is NULL on a
    // new or reset statement.
    for (qsizetype i = 0; i < values.size(); ++i) bind(static_cast<int>(i + 1), values[i]);
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The error text belongs to the statement until it is reset.
    const std::string message = sqlite3_errmsg(db_);
    const char* sql = sqlite3_sql(stmt_);
    const std::string statement = sql ? sql : "";
    // Ends the failed run before throwing; the message and SQL were copied first, so the exception
    // does not depend on the statement's state.
    sqlite3_reset(stmt_);
    throwStatementError(message, statement, rc);
}

void SqliteStatement::run() {
    while (step()) {
    }
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset alone keeps the old parameter values, which would carry over into the next run
    // wherever it binds fewer.
    sqlite3_clear_bindings(stmt_);
    // A kept statement is prepared again by SQLite after a schema change; its columns may differ.
    columnNames_.clear();
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(stmt_); }

SqlValue SqliteStatement::columnValue(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column));
        case SQLITE_FLOAT: return sqlite3_column_double(stmt_, column);
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
            // The byte count is asked for after the text, so it measures the UTF-8 form just
            // fetched; passing it also keeps text with embedded zero characters whole.
            return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
            return QByteArray(data, sqlite3_column_bytes(stmt_, column));
        }
        default: return std::monostate{};
    }
}

std::optional<QByteArrayView> SqliteStatement::columnUtf8(int column) const {
    // Checked first because sqlite3_column_text would convert other types: an INTEGER 5 gives
    // nullopt here, not "5".
    if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QByteArrayView(text, sqlite3_column_bytes(stmt_, column));
}

DbRow SqliteStatement::row() {
    const int count = columnCount();
    // Names are fetched for the first row and reused for the later ones, until reset() clears
    // them.
    if (columnNames_.size() != count) {
        columnNames_.clear();
        for (int i = 0; i < count; ++i) {
            columnNames_ << QString::fromUtf8(sqlite3_column_name(stmt_, i));
        }
    }
    DbRow out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.append(columnNames_[i], columnValue(i));
    return out;
}

QList<DbRow> SqliteStatement::readAll() {
    QList<DbRow> rows;
    while (step()) rows.append(row());
    // Also clears the bindings, so parameters must be bound again before another run. When step()
    // throws, it has already reset the statement itself.
    reset();
    return rows;
}

}  // namespace dovrel
