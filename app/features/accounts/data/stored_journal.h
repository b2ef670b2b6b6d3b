#pragma once

#include "features/accounts/domain/journal_entry.h"

#include <QList>

namespace dovrel {

class LocalDatabaseService;

// The stored journal, newest first (by the sequence of its numbers). Rows that cannot be read
// are skipped (logged) and left as stored; they still count for the last sequence, so no
// number is given twice.
struct StoredJournal {
    QList<JournalEntry> entries;
    int unreadable = 0;
    int lastSequence = 0;
};

// Throws what the database throws when the table cannot be read at all.
StoredJournal readStoredJournal(LocalDatabaseService& db);
// The highest sequence of a stored number, or the number of rows when that is
// higher, so that rows that cannot be read still count. 0 without an open
// store.
int lastStoredJournalSequence(LocalDatabaseService& db);

}  // namespace dovrel
