#pragma once

#include <functional>

namespace dovrel {

class SqliteDatabase;

// Brings a database to `version` (PRAGMA user_version) in one transaction: a new file (version 0)
// gets onCreate, a lower version gets onUpgrade with the stored version, a file at the same or
// a later version is left as it is.
void migrateToVersion(SqliteDatabase& db, int version,
                      const std::function<void(SqliteDatabase&)>& onCreate,
                      const std::function<void(SqliteDatabase&, int oldVersion)>& onUpgrade);

}  // namespace dovrel
