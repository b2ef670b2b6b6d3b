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

}  // namespace dovrel
