/*
 * Writes the lines of journal entries to a table of their own and answers questions about accounts
 * from it in SQL, without reading the entries' JSON. Sums are taken by rowid, so a caller can keep
 * lastRow and pass it back to get only the lines added since.
 */
#include "features/accounts/data/journal_line_rows.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "features/accounts/domain/document_sequence.h"

namespace dovrel {

void insertJournalLines(SqliteDatabase& sql, const JournalEntry& entry) {
    const QString insert = QStringLiteral(
        "INSERT INTO journal_lines (entry_id, line_no, account_id, debit, credit, created_at, "
        "branch_id, type, sequence) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Date, branch, type and sequence are the same on each line of the entry, so a query on
    // journal_lines can use them without a join.
    const QString createdAt = toIsoLocal(entry.date);
    const QString type = journalReferenceTypeName(entry.referenceType);
    const auto sequence = static_cast<std::int64_t>(documentSequence(entry.number));
    for (qsizetype i = 0; i < entry.lines.size(); ++i) {
        const JournalEntryLine& line = entry.lines[i];
        sql.execute(insert, {entry.id, static_cast<std::int64_t>(i), line.accountId, line.debit,
                             line.credit, createdAt, entry.branchId, type, sequence});
    }
}

JournalLineSums readJournalLineSums(LocalDatabaseService& db, std::int64_t afterRow) {
    JournalLineSums sums;
    // Stays at the caller's mark when the read does not run, so the next call does not start again
    // from the first row.
    sums.lastRow = afterRow;
    db.readOperational([&](SqliteDatabase& sql) {
        // A debit of 100 and a credit of 30 give a net of 70. IS NOT also keeps lines whose type
        // is null, which <> would drop.
        const QList<DbRow> rows = sql.query(
            QStringLiteral("SELECT account_id, total(debit) - total(credit) AS net "
                           "FROM journal_lines WHERE rowid > ? AND type IS NOT 'openingBalance' "
                           "GROUP BY account_id"),
            {afterRow});
        for (const DbRow& row : rows) {
            sums.byAccount.insert(row.requiredText(QStringLiteral("account_id")),
                                  row.requiredNumber(QStringLiteral("net")));
        }
        // Opening-balance lines count here although the sums leave them out, so the mark moves
        // past them; an empty table gives afterRow.
        const auto last = sql.queryFirst(
            QStringLiteral("SELECT coalesce(max(rowid), ?) AS last FROM journal_lines"), {afterRow});
        if (last) sums.lastRow = last->requiredInt(QStringLiteral("last"));
    });
    return sums;
}

bool isAccountInJournal(LocalDatabaseService& db, const QString& accountId) {
    bool named = false;
    db.readOperational([&](SqliteDatabase& sql) {
        named = sql.queryFirst(QStringLiteral("SELECT 1 FROM journal_lines WHERE account_id = ? "
                                              "LIMIT 1"),
                               {accountId})
                    .has_value();
    });
    return named;
}

}  // namespace dovrel
