#include "core/database/sqlite_database.h"

#include "core/database/database_error.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace dovrel {

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void restrictToOwner(const QString& path) {
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
                                path + QStringLiteral("-journal")}) {
        if (QFileInfo::exists(file)) QFile::setPermissions(file, kOwnerOnly);
    }
}

}  // namespace

void SqliteDatabase::initializeLibrary() {
    const int rc = sqlite3_initialize();
    if (rc != SQLITE_OK) throw DatabaseError("the SQLite library cannot be initialised", rc);
    sqlite3* probe = nullptr;
    const int openRc =
        sqlite3_open_v2(":memory:", &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_close_v2(probe);
    if (openRc != SQLITE_OK) {
        throw DatabaseError("the SQLite library cannot open a database", openRc);
    }
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const QString& path) {
    // SQLite would create the file with the default mode; an empty file is a new database.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
            throw DatabaseError("cannot create " + path.toStdString() + ": " +
                                file.errorString().toStdString());
        }
    }
    restrictToOwner(path);

    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close_v2(handle);
        throw DatabaseError("cannot open " + path.toStdString() + ": " + message, rc);
    }
    sqlite3_extended_result_codes(handle, 1);
    std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(handle, path));
    db->exec(
        QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                       "PRAGMA busy_timeout=5000;"));
    restrictToOwner(path);
    return db;
}

SqliteDatabase::SqliteDatabase(sqlite3* handle, QString path)
    : db_(handle), path_(std::move(path)) {}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

void SqliteDatabase::exec(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw DatabaseError(message + " in: " + sql.toStdString(), rc);
    }
}

void SqliteDatabase::execute(const QString& sql, const QList<SqlValue>& args) {
    SqliteStatement statement(db_, sql);
    statement.bindAll(args);
    statement.run();
}

SqliteStatement SqliteDatabase::prepare(const QString& sql) { return SqliteStatement(db_, sql); }

QList<DbRow> SqliteDatabase::query(const QString& sql, const QList<SqlValue>& args) {
    SqliteStatement statement(db_, sql);
    statement.bindAll(args);
    return statement.readAll();
}

std::optional<DbRow> SqliteDatabase::queryFirst(const QString& sql, const QList<SqlValue>& args) {
    SqliteStatement statement(db_, sql);
    statement.bindAll(args);
    if (!statement.step()) return std::nullopt;
    return statement.row();
}

int SqliteDatabase::userVersion() {
    const auto row = queryFirst(QStringLiteral("PRAGMA user_version"));
    return row ? static_cast<int>(row->requiredInt(QStringLiteral("user_version"))) : 0;
}

void SqliteDatabase::setUserVersion(int version) {
    exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

bool SqliteDatabase::tableExists(const QString& table) {
    return queryFirst(
               QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
               {table})
        .has_value();
}

QStringList SqliteDatabase::columnsOf(const QString& table) {
    QStringList names;
    for (const DbRow& row :
         query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table})) {
        names << row.requiredText(QStringLiteral("name"));
    }
    return names;
}

std::int64_t SqliteDatabase::countRows(const QString& table) {
    const auto row =
        queryFirst(QStringLiteral("SELECT COUNT(*) AS total FROM ") + quotedIdentifier(table));
    if (!row) return 0;
    return row->optionalInt(QStringLiteral("total")).value_or(0);
}

bool SqliteDatabase::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

QString quotedIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace dovrel
