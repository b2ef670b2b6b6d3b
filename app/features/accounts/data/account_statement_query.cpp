/*
 * Reads an account's statement from the journal lines, page by page, and its totals.
 * statementFilter() builds the shared condition, so pages and totals select lines by the same
 * rules. A page starts from the opening balance or from the balance in the cursor it is given,
 * adds debit minus credit line by line, and hands on a new cursor when it is full.
 */
#include "features/accounts/data/account_statement_query.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "features/accounts/data/journal_day_bounds.h"

namespace dovrel {

namespace {

// The lines of the statement: the account's, outside opening-balance entries, within the
// branch and the days of the filter.
struct LineFilter {
    // Each ? in where takes the value at the same place in args, so the two must grow together.
    QString where;
    QList<SqlValue> args;
};

LineFilter statementFilter(const QString& accountId, const AccountStatementFiltersState& f) {
    // IS NOT also keeps lines whose type is NULL; a plain inequality would give NULL and drop
    // them.
    LineFilter filter{QStringLiteral("l.account_id = ? AND l.type IS NOT 'openingBalance'"),
                      {accountId}};
    if (f.branchId) {
        filter.where += QStringLiteral(" AND l.branch_id = ?");
        filter.args << *f.branchId;
    }
    if (f.startDate) {
        filter.where += QStringLiteral(" AND l.created_at >= ?");
        filter.args << dayStartText(*f.startDate);
    }
    if (f.endDate) {
        // An end day of 31 March gives created_at before the start of 1 April, so lines late on
        // the 31st are kept.
        filter.where += QStringLiteral(" AND l.created_at < ?");
        filter.args << dayStartText(f.endDate->addDays(1));
    }
    return filter;
}

}  // namespace

StatementPage readStatementPage(SqliteDatabase& sql, const QString& accountId,
                                const AccountStatementFiltersState& filters,
                                double openingBalance, const std::optional<StatementCursor>& after,
                                int limit) {
    LineFilter filter = statementFilter(accountId, filters);
    double balance = openingBalance;
    if (after) {
        filter.where += QStringLiteral(" AND (l.created_at, l.sequence, l.line_no) > (?, ?, ?)");
        filter.args << after->createdAt << after->sequence << after->lineNo;
        balance = after->balance;
    }
    filter.args << static_cast<std::int64_t>(limit);
    StatementPage page;
    // The left join keeps a line whose entry row is absent, with empty reference and description.
    // json_valid guards json_extract, which would fail the query on malformed JSON.
    const QList<DbRow> rows = sql.query(
        QStringLiteral("SELECT l.created_at, l.sequence, l.line_no, l.debit, l.credit, "
                       "e.number, CASE WHEN json_valid(e.data) THEN "
                       "json_extract(e.data, '$.description') END AS description "
                       "FROM journal_lines l LEFT JOIN journal_entries e ON e.id = l.entry_id "
                       "WHERE %1 ORDER BY l.created_at, l.sequence, l.line_no LIMIT ?")
            .arg(filter.where),
        filter.args);
    for (const DbRow& row : rows) {
        StatementRow line;
        const QString createdAt = row.requiredText(QStringLiteral("created_at"));
        line.date = parseIso(createdAt).value_or(TimePoint{});
        line.reference = row.optionalText(QStringLiteral("number")).value_or(QString());
        line.description = row.optionalText(QStringLiteral("description")).value_or(QString());
        line.debit = row.requiredNumber(QStringLiteral("debit"));
        line.credit = row.requiredNumber(QStringLiteral("credit"));
        // From 100, a debit of 50 gives 150 and a credit of 30 then gives 120.
        balance += line.debit - line.credit;
        line.runningBalance = balance;
        page.rows.append(line);
        // A full page gets a cursor even when its last line is the final one; the next read then
        // finds no rows and gives no cursor. The cursor keeps the stored date text, which is what
        // the SQL compares.
        if (page.rows.size() == limit) {
            page.next = StatementCursor{createdAt, row.requiredInt(QStringLiteral("sequence")),
                                        row.requiredInt(QStringLiteral("line_no")), balance};
        }
    }
    return page;
}

StatementPage readStatementPage(LocalDatabaseService& db, const QString& accountId,
                                const AccountStatementFiltersState& filters,
                                double openingBalance, const std::optional<StatementCursor>& after,
                                int limit) {
    StatementPage page;
    db.readOperational([&](SqliteDatabase& sql) {
        page = readStatementPage(sql, accountId, filters, openingBalance, after, limit);
    });
    return page;
}

AccountStatementTotals readStatementTotals(LocalDatabaseService& db, const QString& accountId,
                                           const AccountStatementFiltersState& filters,
                                           double openingBalance) {
    const LineFilter filter = statementFilter(accountId, filters);
    AccountStatementTotals totals;
    totals.openingBalance = openingBalance;
    totals.closingBalance = openingBalance;
    db.readOperational([&](SqliteDatabase& sql) {
        // total() gives 0.0 over no lines where sum() would give NULL, so requiredNumber() has a
        // number to read.
        const auto row = sql.queryFirst(
            QStringLiteral("SELECT count(*) AS n, total(l.debit) AS debit, total(l.credit) AS "
                           "credit FROM journal_lines l WHERE %1")
                .arg(filter.where),
            filter.args);
        if (!row) return;
        totals.rowCount = row->requiredInt(QStringLiteral("n"));
        totals.totalDebit = row->requiredNumber(QStringLiteral("debit"));
        totals.totalCredit = row->requiredNumber(QStringLiteral("credit"));
        totals.closingBalance = openingBalance + totals.totalDebit - totals.totalCredit;
    });
    return totals;
}

}  // namespace dovrel
