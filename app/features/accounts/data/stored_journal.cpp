#include "features/accounts/data/stored_journal.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "features/accounts/accounts_log.h"
#include "features/accounts/data/journal_entry_rows.h"
#include "core/database/stored_json_fields.h"
#include "features/accounts/domain/document_sequence.h"

#include <QDebug>

#include <algorithm>

namespace dovrel {

StoredJournal readStoredJournal(LocalDatabaseService& db) {
    StoredJournal stored;
    const QList<DbRow> rows = db.loadOperationalRows(
        journalEntriesTable, QStringLiteral("created_at"), SortOrder::descending);
    stored.lastSequence = static_cast<int>(rows.size());
    for (const DbRow& row : rows) {
        try {
            const QString number = row.optionalText(QStringLiteral("number")).value_or(QString());
            stored.lastSequence = std::max(stored.lastSequence, documentSequence(number));
            stored.entries.append(journalEntryFromRow(row));
        } catch (const std::runtime_error& e) {
            ++stored.unreadable;
            qCWarning(logAccounts, "the stored journal entry %s cannot be read and is skipped: %s",
                     qUtf8Printable(storedRowId(row)), e.what());
        }
    }
    // The journal's order is the order of posting, which the number's sequence keeps; a
    // document's own date may be older than entries posted before it.
    std::stable_sort(stored.entries.begin(), stored.entries.end(),
                     [](const JournalEntry& a, const JournalEntry& b) {
                         return documentSequence(a.number) > documentSequence(b.number);
                     });
    return stored;
}

int lastStoredJournalSequence(LocalDatabaseService& db) {
    int last = 0;
    db.runInOperationalTransaction([&](SqliteDatabase& sql) {
        const auto row = sql.queryFirst(
            QStringLiteral("SELECT max(coalesce((SELECT max(sequence) FROM journal_entries), 0), "
                           "(SELECT count(*) FROM journal_entries)) AS last"));
        last = row ? static_cast<int>(row->requiredInt(QStringLiteral("last"))) : 0;
    });
    return last;
}

}  // namespace dovrel
