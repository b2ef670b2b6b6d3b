#include "core/database/sqlite_read_snapshot.h"

#include "core/database/database_log.h"
#include "core/database/sqlite_database.h"

#include <exception>

namespace dovrel {

// A deferred transaction takes no lock until its first read, and then only a reader's.
SqliteReadSnapshot::SqliteReadSnapshot(SqliteDatabase& db) : db_(db), joined_(db.inTransaction()) {
    if (!joined_) db_.execute(QStringLiteral("BEGIN DEFERRED"));
}

SqliteReadSnapshot::~SqliteReadSnapshot() {
    if (joined_) return;
    try {
        if (db_.inTransaction()) db_.execute(QStringLiteral("ROLLBACK"));
    } catch (const std::exception& e) {
        qCWarning(logDatabase, "a read could not be ended: %s", e.what());
    }
}

}  // namespace dovrel
