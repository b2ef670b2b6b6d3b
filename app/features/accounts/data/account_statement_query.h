#pragma once

#include "features/accounts/domain/account_statement_filters_state.h"
#include "features/accounts/domain/account_statement_totals.h"
#include "features/accounts/domain/statement_row.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

// Where a statement page ends: the last line read, in statement order (date, then posting
// order, then the line's place in its entry), and the running balance after it.
struct StatementCursor {
    QString createdAt;
    std::int64_t sequence = 0;
    std::int64_t lineNo = 0;
    double balance = 0;
};

struct StatementPage {
    QList<StatementRow> rows{};
    std::optional<StatementCursor> next{};  // none: nothing more
};

// Up to limit lines of the account after the cursor (from the first, with the opening balance,
// when none), oldest first, each with its running balance. Entries of the opening-balance type
// are left out; the end day is included whole. Throws what the database throws.
StatementPage readStatementPage(LocalDatabaseService& db, const QString& accountId,
                                const AccountStatementFiltersState& filters,
                                double openingBalance, const std::optional<StatementCursor>& after,
                                int limit);
// The same through a connection of its own (an export's worker thread).
StatementPage readStatementPage(SqliteDatabase& sql, const QString& accountId,
                                const AccountStatementFiltersState& filters,
                                double openingBalance, const std::optional<StatementCursor>& after,
                                int limit);

// The statement's sums over the same lines, in one query.
AccountStatementTotals readStatementTotals(LocalDatabaseService& db, const QString& accountId,
                                           const AccountStatementFiltersState& filters,
                                           double openingBalance);

}  // namespace dovrel
