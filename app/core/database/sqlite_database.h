#pragma once

#include "core/database/db_row.h"
#include "core/database/sql_value.h"
#include "core/database/sqlite_statement.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace dovrel {

// One open SQLite file in WAL mode; closed when it goes. Used on one thread only.
class SqliteDatabase {
public:
    // Opens or creates the file. A new file is created readable by its owner only, and the file
    // with its -wal and -shm companions is kept that way.
    static std::unique_ptr<SqliteDatabase> open(const QString& path);
    // A connection to an existing file for reads on the calling thread alone, closed by the
    // caller before anything else uses that thread's connections: SQLite then takes no lock of
    // its own on every call, which a read of many rows pays for each column. Writes are refused.
    static std::unique_ptr<SqliteDatabase> openForReadingHere(const QString& path);
    // Loads the SQLite library once; throws when it cannot be used.
    static void initializeLibrary();

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const QString& path() const { return path_; }

    // Runs one or more statements without parameters.
    void exec(const QString& sql);
    // Runs one statement with the given parameters. execute, query and queryFirst keep their
    // statements prepared for the next call with the same text; prepare() always gives a new one.
    void execute(const QString& sql, const QList<SqlValue>& args = {});
    SqliteStatement prepare(const QString& sql);
    QList<DbRow> query(const QString& sql, const QList<SqlValue>& args = {});
    std::optional<DbRow> queryFirst(const QString& sql, const QList<SqlValue>& args = {});

    int userVersion();
    void setUserVersion(int version);
    bool tableExists(const QString& table);
    // The column names of a table, in table order; empty for a table that does not exist.
    QStringList columnsOf(const QString& table);
    std::int64_t countRows(const QString& table);

    bool inTransaction() const;

    // Whether what this connection writes now is a download's: the server's records, which the
    // store's branch gate lets through (document_branch_gate.h).
    bool writesDownload() const { return writesDownload_; }
    void setWritesDownload(bool download) { writesDownload_ = download; }

    // For a long transaction that another step commits: writes the pages it changed to the
    // store's log now and syncs the log, so that the commit has little left to do; only the
    // commit makes the transaction durable. Pages spilled earlier and changed again would have
    // the whole log behind them rewritten at the commit; a connection that uses this keeps its
    // changes in memory (keepChangesUntilWriteAhead). `stop` (which must not throw) is asked
    // before each page; once it answers true the transaction is rolled back and false is
    // returned, so that a writer waiting for the lock waits for a piece at most. A log written in
    // part cannot be committed: until the transaction is rolled back, the connection refuses its
    // commit.
    bool writeAhead(const std::function<bool()>& stop);

private:
    class StatementCache;
    class CachedStatement;

    SqliteDatabase(sqlite3* handle, QString path);
    // SQLite's busy handler of a connection that writes.
    static int waitForLock(void* connection, int attempt);
    // The SQL function document_branch_gated(): 0 while the connection writes a download.
    static void branchGated(sqlite3_context* context, int, sqlite3_value**);

    sqlite3* db_;
    QString path_;
    std::unique_ptr<StatementCache> statements_;
    bool writesDownload_ = false;
};

// The name in double quotes, embedded quotes doubled; for names the SQL cannot bind.
QString quotedIdentifier(const QString& name);

}  // namespace dovrel
