#pragma once

#include "core/database/sqlite_statement.h"
#include "features/daily_summary/domain/daily_income_record.h"
#include "features/daily_summary/domain/daily_income_source_type.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

// Which movements a summary takes: the whole days from `from` to `to`, one branch or all,
// one source or all, and the three switches of the operational settings.
struct DailyIncomeQuery {
    QDate from;
    QDate to;
    std::optional<QString> branchId;
    std::optional<DailyIncomeSourceType> sourceType;
    bool includePosSales = true;
    bool includeCreditSales = false;
    bool includeExpenses = true;

    friend bool operator==(const DailyIncomeQuery&, const DailyIncomeQuery&) = default;
};

// The sums of a period, per branch id as stored.
struct DailyIncomeBranchFigures {
    double income = 0;
    double expense = 0;
    std::int64_t salesCount = 0;
};

struct DailyIncomeFigures {
    double totalIncome = 0;
    double totalExpense = 0;
    double salesTotal = 0;
    double discountTotal = 0;
    double linesGross = 0;  // unit price × quantity over the period's sales
    std::int64_t invoiceCount = 0;
    QHash<QString, DailyIncomeBranchFigures> branches;
};

// Where the next page starts: after the last line taken, in newest-first order.
struct DailyIncomeCursor {
    QString date;
    QString id;
};

struct DailyIncomePage {
    QList<DailyIncomeRecord> records;  // branch names not filled in
    std::optional<DailyIncomeCursor> next;  // none: nothing more
};

// Sums in SQL over the recorded sales (held drafts never), manual income entries, quick
// deliveries, receipt and payment vouchers and recorded purchases of the query. Nothing
// without an open store; throws what the database throws.
DailyIncomeFigures readDailyIncomeFigures(LocalDatabaseService& db, const DailyIncomeQuery& query);

// Up to limit lines of the query, newest first, after the cursor (from the newest when none).
DailyIncomePage readDailyIncomePage(LocalDatabaseService& db, const DailyIncomeQuery& query,
                                    const std::optional<DailyIncomeCursor>& after, int limit);

// Every line of the query, newest first, read in one pass through a connection of its own (an
// export's worker thread): the query runs once, however long the period.
class DailyIncomeLines {
public:
    DailyIncomeLines(SqliteDatabase& sql, const DailyIncomeQuery& query);
    ~DailyIncomeLines();
    DailyIncomeLines(const DailyIncomeLines&) = delete;
    DailyIncomeLines& operator=(const DailyIncomeLines&) = delete;

    // Up to limit more lines (branch names not filled in); empty at the end. Throws what the
    // database throws, also for a line that cannot be read.
    QList<DailyIncomeRecord> next(int limit);

private:
    std::optional<SqliteStatement> rows_;
};

}  // namespace dovrel
