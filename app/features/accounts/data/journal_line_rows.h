#pragma once

#include "features/accounts/domain/journal_entry.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

inline const QString journalLinesTable = QStringLiteral("journal_lines");

// One row per line of the entry, beside the entry's own row and in the same transaction.
// Throws DatabaseError; a line already stored is never replaced.
void insertJournalLines(SqliteDatabase& sql, const JournalEntry& entry);

// Debit minus credit of the lines stored after the given line row, per account, entries of
// the opening-balance type aside, and the last line row read.
struct JournalLineSums {
    QHash<QString, double> byAccount;
    std::int64_t lastRow = 0;
};
// Throws what the database throws; nothing without an open store.
JournalLineSums readJournalLineSums(LocalDatabaseService& db, std::int64_t afterRow = 0);

// Whether any line of any entry names the account. Throws what the database throws.
bool isAccountInJournal(LocalDatabaseService& db, const QString& accountId);

}  // namespace dovrel
