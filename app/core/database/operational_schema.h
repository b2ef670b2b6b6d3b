#pragma once

#include <QStringList>

namespace dovrel {

class SqliteDatabase;

inline constexpr int kOperationalSchemaVersion = 3;

// The tables an operational database has had since the first layout, in a fixed order; the
// legacy detection, the emptiness test and the legacy copy walk them in it.
const QStringList& operationalTableList();

// The ten tables of that list, if missing.
void createOperationalSchema(SqliteDatabase& db);
// The tables of the recorded documents (sales, journal, stock and the rest), if missing.
void upgradeOperationalToV3(SqliteDatabase& db);
// The marks of records made on this machine, which a download from the server keeps, and the
// index through which the waiting sale jobs are found; both if missing.
void createLocalRecordsAndQueueIndex(SqliteDatabase& db);
// Opens a store's file at the current version and makes sure every table is there.
void prepareOperationalDatabase(SqliteDatabase& db);

}  // namespace dovrel
