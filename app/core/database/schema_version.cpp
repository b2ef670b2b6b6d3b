/*
 * Runs one of two migration callbacks and then stamps the version, so a callback that throws
 * leaves the old version stored.
 */
#include "core/database/schema_version.h"

#include "core/database/sqlite_database.h"
#include "core/database/sqlite_transaction.h"

namespace dovrel {

void migrateToVersion(SqliteDatabase& db, int version,
                      const std::function<void(SqliteDatabase&)>& onCreate,
                      const std::function<void(SqliteDatabase&, int oldVersion)>& onUpgrade) {
    // Outside a caller's transaction this takes the write lock before the version is read, so two
    // connections cannot both see 0 and run onCreate.
    SqliteTransaction transaction(db);
    const int old = db.userVersion();
    if (old >= version) return;
    if (old == 0) {
        onCreate(db);
    } else {
        onUpgrade(db, old);
    }
    db.setUserVersion(version);
    transaction.commit();
}

}  // namespace dovrel
