#include "core/database/sqlite_database.h"

#include "core/database/database_error.h"
#include "core/database/log_write_ahead.h"
#include "core/database/write_give_way.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <iterator>
#include <list>
#include <optional>
#include <thread>
#include <unordered_map>

namespace dovrel {

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void restrictToOwner(const QString& path) {
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
                                path + QStringLiteral("-journal")}) {
        if (QFileInfo::exists(file)) QFile::setPermissions(file, kOwnerOnly);
    }
}

// The file opened with SQLite's flags, its errors in extended codes; throws when it cannot.
sqlite3* openHandle(const QString& path, int flags) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close_v2(handle);
        throw DatabaseError("cannot open " + path.toStdString() + ": " + message, rc);
    }
    sqlite3_extended_result_codes(handle, 1);
    return handle;
}

// As long as SQLite's own busy timeout waits, in the same steps.
constexpr int kBusyTimeoutMs = 5000;

// SQLite's own automatic checkpoint, at its default size of the log, except while a long writer
// of this process is at work: it copies its rows into the store itself once committed, on its
// worker, where the commit that came next would copy them on its own thread. Setting the
// connection's wal_autocheckpoint puts SQLite's own back.
constexpr int kCheckpointFrames = 1000;
// What the log's file is cut back to once its pages are in the store: a large download leaves
// it no larger than the checkpoint's size.
constexpr int kLogSizeLimit = 4 * 1024 * 1024;

int afterCommit(void* connection, sqlite3* handle, const char* name, int frames) {
    const auto* self = static_cast<const SqliteDatabase*>(connection);
    if (frames >= kCheckpointFrames && !WriteGiveWay::writing(self->path(), self)) {
        sqlite3_wal_checkpoint_v2(handle, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return SQLITE_OK;
}

}  // namespace

// The wait of a writer that finds the store locked: a long write of this process that gives way
// is asked to, then the wait goes on as SQLite's own would.
int SqliteDatabase::waitForLock(void* connection, int attempt) {
    const auto* self = static_cast<const SqliteDatabase*>(connection);
    const std::optional<std::uint64_t> given = WriteGiveWay::askToGiveWay(self->path_, self);
    static constexpr int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int totals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int steps = static_cast<int>(std::size(delays));
    int delay = 0;
    int prior = 0;
    if (attempt < steps) {
        delay = delays[attempt];
        prior = totals[attempt];
    } else {
        delay = delays[steps - 1];
        prior = totals[steps - 1] + delay * (attempt - (steps - 1));
    }
    if (prior + delay > kBusyTimeoutMs) {
        delay = kBusyTimeoutMs - prior;
        if (delay <= 0) return 0;
    }
    // A writer asked to give way wakes the wait when it has.
    if (given) {
        WriteGiveWay::waitForGiveWay(*given, std::chrono::milliseconds(delay));
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    return 1;
}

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

    std::unique_ptr<SqliteDatabase> db(
        new SqliteDatabase(openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), path));
    // The wait first: switching the journal needs a lock that another connection may hold.
    sqlite3_busy_handler(db->db_, &SqliteDatabase::waitForLock, db.get());
    db->exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                            "PRAGMA journal_size_limit=%1;")
                 .arg(kLogSizeLimit));
    sqlite3_wal_hook(db->db_, &afterCommit, db.get());
    restrictToOwner(path);
    return db;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::openForReadingHere(const QString& path) {
    if (!QFileInfo::exists(path)) {
        throw DatabaseError("no store at " + path.toStdString(), SQLITE_CANTOPEN);
    }
    // Read-write but never written (query_only): a read-only connection could not join the WAL
    // when the files beside the store are missing.
    std::unique_ptr<SqliteDatabase> db(
        new SqliteDatabase(openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX), path));
    db->exec(QStringLiteral("PRAGMA busy_timeout=5000; PRAGMA query_only=1;"));
    return db;
}

// Statements at rest by their text, least recently used first out. A statement in use is out of
// the cache, so a nested call with the same text prepares its own.
class SqliteDatabase::StatementCache {
public:
    // Texts built per call (lists of marks) would otherwise grow it without end.
    static constexpr std::size_t kCapacity = 96;

    std::optional<SqliteStatement> take(const QString& sql) {
        const auto it = index_.find(sql);
        if (it == index_.end()) return std::nullopt;
        SqliteStatement statement = std::move(it->second->second);
        order_.erase(it->second);
        index_.erase(it);
        return statement;
    }

    void put(const QString& sql, SqliteStatement statement) {
        if (index_.contains(sql)) return;  // a nested twin came back first; this one is dropped
        order_.emplace_front(sql, std::move(statement));
        index_.emplace(sql, order_.begin());
        if (order_.size() > kCapacity) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }

    void clear() {
        index_.clear();
        order_.clear();
    }

private:
    using Entry = std::pair<QString, SqliteStatement>;
    std::list<Entry> order_;
    std::unordered_map<QString, std::list<Entry>::iterator> index_;
};

// One call's statement: from the cache or newly prepared; reset, unbound and put back after.
class SqliteDatabase::CachedStatement {
public:
    CachedStatement(SqliteDatabase& db, const QString& sql)
        : db_(db), sql_(sql), statement_(takeOrPrepare(db, sql)) {}
    ~CachedStatement() {
        statement_.reset();
        db_.statements_->put(sql_, std::move(statement_));
    }
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

    SqliteStatement* operator->() { return &statement_; }

private:
    static SqliteStatement takeOrPrepare(SqliteDatabase& db, const QString& sql) {
        if (auto cached = db.statements_->take(sql)) return std::move(*cached);
        return SqliteStatement(db.db_, sql);
    }

    SqliteDatabase& db_;
    const QString& sql_;
    SqliteStatement statement_;
};

SqliteDatabase::SqliteDatabase(sqlite3* handle, QString path)
    : db_(handle), path_(std::move(path)), statements_(std::make_unique<StatementCache>()) {
    // Asked by the store's branch gate (document_branch_gate.h) on every connection, so that
    // no connection of this program writes round it.
    sqlite3_create_function_v2(db_, "document_branch_gated", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                               this, &SqliteDatabase::branchGated, nullptr, nullptr, nullptr);
}

void SqliteDatabase::branchGated(sqlite3_context* context, int, sqlite3_value**) {
    const auto* self = static_cast<const SqliteDatabase*>(sqlite3_user_data(context));
    sqlite3_result_int(context, self->writesDownload_ ? 0 : 1);
}

SqliteDatabase::~SqliteDatabase() {
    // Every statement is finalized before the connection closes.
    statements_->clear();
    sqlite3_close_v2(db_);
}

void SqliteDatabase::exec(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throwStatementError(message, sql.toStdString(), rc);
    }
}

void SqliteDatabase::execute(const QString& sql, const QList<SqlValue>& args) {
    CachedStatement statement(*this, sql);
    statement->bindAll(args);
    statement->run();
}

SqliteStatement SqliteDatabase::prepare(const QString& sql) { return SqliteStatement(db_, sql); }

QList<DbRow> SqliteDatabase::query(const QString& sql, const QList<SqlValue>& args) {
    CachedStatement statement(*this, sql);
    statement->bindAll(args);
    return statement->readAll();
}

std::optional<DbRow> SqliteDatabase::queryFirst(const QString& sql, const QList<SqlValue>& args) {
    CachedStatement statement(*this, sql);
    statement->bindAll(args);
    if (!statement->step()) return std::nullopt;
    return statement->row();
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

bool SqliteDatabase::writeAhead(const std::function<bool()>& stop) {
    if (writeLogAhead(db_, path_ + QStringLiteral("-wal"), stop)) return true;
    exec(QStringLiteral("ROLLBACK"));
    return false;
}

bool SqliteDatabase::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

QString quotedIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace dovrel
