#pragma once

#include <QString>

#include <functional>

struct sqlite3;

namespace dovrel {

// Writes the pages of the connection's open write transaction to the store's log at `logPath`
// ahead of the commit and makes them durable, asking `stop` before each page and between pieces
// made durable. True once all is written and durable; false when stopped, with the transaction
// still open and its log written in part, which only a rollback may follow. `stop` is called
// from inside SQLite and must not throw. Throws what the database throws.
bool writeLogAhead(sqlite3* db, const QString& logPath, const std::function<bool()>& stop);

}  // namespace dovrel
