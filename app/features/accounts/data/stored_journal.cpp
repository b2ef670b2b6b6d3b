/*
 * Finds the number that new journal numbers have to go beyond.
 */
#include "features/accounts/data/stored_journal.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"

namespace dovrel {

int lastStoredJournalSequence(LocalDatabaseService& db) {
    int last = 0;
    db.readOperational([&](SqliteDatabase& sql) {
        // With two arguments SQLite's max compares values within a row and is null if either is,
        // hence the coalesce for an empty table. Three rows with a highest sequence of 2 give 3.
        const auto row = sql.queryFirst(
            QStringLiteral("SELECT max(coalesce((SELECT max(sequence) FROM journal_entries), 0), "
                           "(SELECT count(*) FROM journal_entries)) AS last"));
        last = row ? static_cast<int>(row->requiredInt(QStringLiteral("last"))) : 0;
    });
    return last;
}

}  // namespace dovrel
