#pragma once

#include <QString>

#include <functional>

struct sqlite3;

namespace dovrel {

class SqliteDatabase;

// Writes the pages of the connection's open write transaction to the store's log at `logPath`
// ahead of the commit, asking `stop` before each page. The pages go to the disk a piece at a
// time as they are written (a request to the system, not a promise that they are on the disk)
// and the log is synced once all is written, so that the commit's own sync has little left;
// only that commit makes the transaction durable. True once all is written and synced; false
// when stopped, with the transaction still open and its log written in part. Such a
// transaction, or one whose write-ahead threw, can only be rolled back: the connection refuses
// to commit it (SQLite answers SQLITE_CONSTRAINT_COMMITHOOK and rolls it back) and takes
// commits again once it is rolled back. `stop` is called from inside SQLite and must not throw.
// Throws what the database throws.
bool writeLogAhead(sqlite3* db, const QString& logPath, const std::function<bool()>& stop);

// For a connection whose transactions are written ahead: the pages a transaction changes stay in
// memory until it writes them ahead or commits, however many, instead of being spilled to the log
// once the cache is full. A page logged early and changed again would make the commit rewrite the
// checksum of every page logged after it.
void keepChangesUntilWriteAhead(SqliteDatabase& db);

}  // namespace dovrel
