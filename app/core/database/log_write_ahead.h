#pragma once

#include <QString>

#include <functional>

struct sqlite3;

namespace dovrel {

class SqliteDatabase;

// Writes the pages of the connection's open write transaction to the store's log at `logPath`
// ahead of the commit and makes them durable, asking `stop` before each page and between pieces
// made durable. True once all is written and durable; false when stopped, with the transaction
// still open and its log written in part, which only a rollback may follow. `stop` is called
// from inside SQLite and must not throw. Throws what the database throws.
bool writeLogAhead(sqlite3* db, const QString& logPath, const std::function<bool()>& stop);

// For a connection whose transactions are written ahead: the pages a transaction changes stay in
// memory until it writes them ahead or commits, however many, instead of being spilled to the log
// once the cache is full. A page logged early and changed again would make the commit rewrite the
// checksum of every page logged after it.
void keepChangesUntilWriteAhead(SqliteDatabase& db);

}  // namespace dovrel
