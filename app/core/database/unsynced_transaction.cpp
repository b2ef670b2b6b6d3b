#include "core/database/unsynced_transaction.h"

#include "core/database/database_log.h"
#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"

#include <QDebug>

#include <exception>

namespace dovrel {

bool runInUnsyncedOperationalTransaction(LocalDatabaseService& store,
                                         const std::function<void(SqliteDatabase&)>& work) {
    const auto db = store.operationalDatabase();
    if (!db) return false;
    if (db->inTransaction()) return store.runInOperationalTransaction(work);
    // SQLite takes the level only between transactions. In WAL mode a commit at NORMAL is
    // written but not flushed; the next FULL commit flushes it with its own.
    db->exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    struct Restore {
        SqliteDatabase& db;
        ~Restore() {
            try {
                db.exec(QStringLiteral("PRAGMA synchronous=FULL"));
            } catch (const std::exception& e) {
                qCWarning(logDatabase, "the store's sync level could not be restored: %s",
                          e.what());
            }
        }
    } restore{*db};
    return store.runInOperationalTransaction(work);
}

}  // namespace dovrel
