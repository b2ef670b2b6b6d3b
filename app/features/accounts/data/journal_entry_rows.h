#pragma once

#include "core/database/db_row.h"
#include "features/accounts/domain/journal_entry.h"

#include <QString>

namespace dovrel {

inline const QString journalEntriesTable = QStringLiteral("journal_entries");

// The row of the journal_entries table: number, date, branch and type as columns, the searched
// text and the sums of the lines beside them, the rest of the entry (description, lines, totals)
// as JSON in data.
DbRow journalEntryRow(const JournalEntry& entry);

// What the movements search looks in: the number and the description in lower case, a line
// apart, so a search never matches across the two.
QString journalSearchText(const QString& number, const QString& description);

// Reads the data column and, for what it leaves out, the columns; the id is the row's. Throws
// StoredRowError for a broken row.
JournalEntry journalEntryFromRow(const DbRow& row);

}  // namespace dovrel
