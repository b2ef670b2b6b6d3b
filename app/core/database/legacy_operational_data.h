#pragma once

namespace dovrel {

class SqliteDatabase;

// Files of the old single-file layout kept the store's tables in the launcher file.

// True when a table of the operational list exists in the launcher file and holds a row.
bool launcherContainsLegacyOperationalData(SqliteDatabase& launcher);
// True unless a table of the operational list holds a row.
bool operationalDatabaseIsEmpty(SqliteDatabase& db);
// Copies every table of the list that the launcher file has into the target, replacing the
// target's rows, in one transaction on the target. Only columns that the target table has are
// copied. The launcher's tables are left as they are. Throws, with nothing copied, on failure.
void migrateLegacyOperationalData(SqliteDatabase& launcher, SqliteDatabase& target);

}  // namespace dovrel
