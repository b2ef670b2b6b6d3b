/*
 * Gathers sales, manual incomes, quick deliveries, vouchers and purchases into one SQL row set and
 * reads it as sums, as pages or in a single pass. movementsOf turns the query into a WITH clause
 * named m and its arguments, and the three readers add their own SELECT to it, so they agree on
 * which movements count. The invoice count, sales total, discount and gross come from a second
 * query on the sales table alone. Pages and the single pass share linesSql for the order and
 * recordOf for the conversion.
 */
#include "features/daily_summary/data/daily_income_query.h"

#include "core/database/local_database_service.h"
#include "core/database/sqlite_database.h"
#include "core/database/sqlite_statement.h"
#include "shared/utils/day_bounds.h"

#include <QStringList>

namespace dovrel {

namespace {

// The movements of the query as one row set, empty SQL when no source is taken (id, date, branch_id, source, reference, title,
// amount, is_income, details). ?1 and ?2 are the period's bounds, ?3 the branch.
struct Movements {
    // Only the WITH clause; a reader has to put a SELECT after it before it can run.
    QString sql;
    QList<SqlValue> args;
};

// The number goes into the SQL as the source column and recordOf casts it back to the enum.
int sourceCode(DailyIncomeSourceType source) { return static_cast<int>(source); }

// The parameters are numbered because each part of the union repeats the same bounds; one list of
// arguments then serves them all.
Movements movementsOf(const DailyIncomeQuery& q) {
    const QString where = q.branchId ? QStringLiteral("created_at >= ?1 AND created_at < ?2 AND "
                                                      "branch_id = ?3")
                                     : QStringLiteral("created_at >= ?1 AND created_at < ?2");
    const auto wanted = [&](DailyIncomeSourceType source) {
        return !q.sourceType || *q.sourceType == source;
    };
    QStringList parts;
    if (q.includePosSales && wanted(DailyIncomeSourceType::sale)) {
        // With credit sales the whole total counts, without them only what was paid. A sale of 100
        // with 40 paid gives 100 or 40; with nothing paid it gives 100 or no line, since the
        // amount must be above 0.
        const QString amount =
            q.includeCreditSales ? QStringLiteral("total") : QStringLiteral("paid_amount");
        // The prefix keeps a sale apart from a row of another table with the same id, which
        // matters because paging tells lines of the same date apart by id.
        parts << QStringLiteral(
                     "SELECT 'income-sale-' || id AS id, created_at AS date, branch_id, %1 AS "
                     "source, number AS reference, 'مبيعات نقطة البيع' AS title, %2 AS amount, 1 "
                     "AS is_income, customer_name AS details FROM sales WHERE is_draft = 0 AND "
                     "%2 > 0 AND %3")
                     .arg(sourceCode(DailyIncomeSourceType::sale))
                     .arg(amount, where);
    }
    // No switch of the query leaves manual incomes out, only the source filter. Category,
    // description and notes exist only in the JSON that manualIncomeToJson writes, so its keys
    // have to match these paths.
    if (wanted(DailyIncomeSourceType::manualIncome)) {
        parts << QStringLiteral(
                     "SELECT id, created_at, branch_id, %1, json_extract(data, '$.category'), "
                     "json_extract(data, '$.description'), amount, 1, json_extract(data, "
                     "'$.notes') FROM manual_income_entries WHERE %2")
                     .arg(sourceCode(DailyIncomeSourceType::manualIncome))
                     .arg(where);
    }
    // In SQL, joining text with NULL gives NULL, so without coalesce a missing driver would also
    // lose the customer. With only the customer known, the details end in " - ".
    if (wanted(DailyIncomeSourceType::quickDelivery)) {
        parts << QStringLiteral(
                     "SELECT 'quick-delivery-' || id, created_at, branch_id, %1, id, 'توصيل سريع', "
                     "amount, 1, coalesce(json_extract(data, '$.customer_name'), '') || ' - ' || "
                     "coalesce(json_extract(data, '$.driver_name'), '') FROM quick_deliveries "
                     "WHERE %2")
                     .arg(sourceCode(DailyIncomeSourceType::quickDelivery))
                     .arg(where);
    }
    // Both voucher types share one SELECT on one table. With expenses off and no source chosen the
    // list holds only 'receipt'; when it stays empty the part is left out.
    QStringList voucherTypes;
    if (wanted(DailyIncomeSourceType::receiptVoucher)) voucherTypes << QStringLiteral("'receipt'");
    if (q.includeExpenses && wanted(DailyIncomeSourceType::paymentVoucher)) {
        voucherTypes << QStringLiteral("'payment'");
    }
    if (!voucherTypes.isEmpty()) {
        parts << QStringLiteral(
                     "SELECT CASE type WHEN 'receipt' THEN 'income-voucher-' ELSE "
                     "'expense-voucher-' END || id, created_at, branch_id, CASE type WHEN "
                     "'receipt' THEN %1 ELSE %2 END, number, CASE type WHEN 'receipt' THEN 'سند "
                     "قبض' ELSE 'سند صرف' END, total_amount, type = 'receipt', description FROM "
                     "vouchers WHERE type IN (%3) AND %4")
                     .arg(sourceCode(DailyIncomeSourceType::receiptVoucher))
                     .arg(sourceCode(DailyIncomeSourceType::paymentVoucher))
                     .arg(voucherTypes.join(QLatin1Char(',')), where);
    }
    // The constant 0 marks each purchase as an expense; the amount itself keeps the sign it is
    // stored with.
    if (q.includeExpenses && wanted(DailyIncomeSourceType::purchase)) {
        parts << QStringLiteral(
                     "SELECT 'expense-purchase-' || id, created_at, branch_id, %1, number, "
                     "'مشتريات', total, 0, json_extract(data, '$.supplier_name') FROM purchases "
                     "WHERE is_draft = 0 AND %2")
                     .arg(sourceCode(DailyIncomeSourceType::purchase))
                     .arg(where);
    }
    Movements m;
    // The upper bound is the day after the last one and is compared with <, so the last day counts
    // whole: from the 1st to the 3rd takes everything before the start of the 4th.
    m.args << dayStartText(q.from) << dayAfterText(q.to);
    // ?3 appears in the SQL only when a branch is chosen, so its argument is added under the same
    // condition.
    if (q.branchId) m.args << *q.branchId;
    // Named once, whichever part comes first.
    if (!parts.isEmpty()) {
        // UNION ALL skips the comparison of rows that UNION would make to drop duplicates.
        m.sql = QStringLiteral("WITH m(id, date, branch_id, source, reference, title, amount, "
                               "is_income, details) AS (%1)")
                    .arg(parts.join(QStringLiteral(" UNION ALL ")));
    }
    return m;
}

// Only the days and the branch narrow these figures. The source filter and the switches do not, so
// a summary of purchases alone still counts the period's invoices, including those with nothing
// paid. The parameters must match salesArgs in number and order.
QString salesWhere(const DailyIncomeQuery& q) {
    return q.branchId ? QStringLiteral("is_draft = 0 AND created_at >= ?1 AND created_at < ?2 "
                                       "AND branch_id = ?3")
                      : QStringLiteral("is_draft = 0 AND created_at >= ?1 AND created_at < ?2");
}

QList<SqlValue> salesArgs(const DailyIncomeQuery& q) {
    QList<SqlValue> args{dayStartText(q.from), dayAfterText(q.to)};
    if (q.branchId) args << *q.branchId;
    return args;
}

// Works on rows of linesSql, which replaces a missing branch, reference or title with empty text
// so that the required reads succeed. The branch name is left empty for the caller to fill in.
DailyIncomeRecord recordOf(const DbRow& row) {
    DailyIncomeRecord record;
    record.id = row.requiredText(QStringLiteral("id"));
    // A date that cannot be parsed becomes the default time point instead of failing the whole
    // read.
    record.date = parseIso(row.requiredText(QStringLiteral("date"))).value_or(TimePoint{});
    record.branchId = row.requiredText(QStringLiteral("branch_id"));
    record.source = static_cast<DailyIncomeSourceType>(row.requiredInt(QStringLiteral("source")));
    record.reference = row.requiredText(QStringLiteral("reference"));
    record.title = row.requiredText(QStringLiteral("title"));
    record.amount = row.requiredNumber(QStringLiteral("amount"));
    record.isIncome = row.requiredInt(QStringLiteral("is_income")) != 0;
    record.details = row.optionalText(QStringLiteral("details"));
    return record;
}

// The lines after `where`, newest first, at most `limit` when one is given.
QString linesSql(const Movements& m, const QString& where, std::optional<int> limit) {
    // The id as second key gives lines of the same date a fixed order; without it a page could
    // repeat or skip some of them.
    return QStringLiteral("%1 SELECT id, date, coalesce(branch_id, '') AS branch_id, source, "
                          "coalesce(reference, '') AS reference, coalesce(title, '') AS title, "
                          "amount, is_income, details FROM m%2 ORDER BY date DESC, id DESC%3")
        .arg(m.sql, where,
             limit ? QStringLiteral(" LIMIT %1").arg(*limit) : QString());
}

}  // namespace

DailyIncomeFigures readDailyIncomeFigures(LocalDatabaseService& db, const DailyIncomeQuery& query) {
    DailyIncomeFigures figures;
    db.readOperational([&](SqliteDatabase& sql) {
        const Movements m = movementsOf(query);
        // Without any part there is no m to select from, as when sales are the chosen source and
        // POS sales are off. The sales figures below are read all the same.
        if (!m.sql.isEmpty()) {
        // Rows with no branch and rows with an empty one fall into the same group. The sum of a
        // side with no rows is NULL, so a branch with only an expense of 30 gets income 0 and
        // expense 30.
        for (const DbRow& row : sql.query(
                 QStringLiteral("%1 SELECT coalesce(branch_id, '') AS branch, "
                                "coalesce(sum(CASE WHEN is_income THEN amount END), 0) AS income, "
                                "coalesce(sum(CASE WHEN is_income THEN 0 ELSE amount END), 0) AS "
                                "expense FROM m GROUP BY branch")
                     .arg(m.sql),
                 m.args)) {
            DailyIncomeBranchFigures& branch = figures.branches[row.requiredText(QStringLiteral("branch"))];
            branch.income = row.requiredNumber(QStringLiteral("income"));
            branch.expense = row.requiredNumber(QStringLiteral("expense"));
            figures.totalIncome += branch.income;
            figures.totalExpense += branch.expense;
        }
        }
        for (const DbRow& row : sql.query(
                 QStringLiteral("SELECT coalesce(branch_id, '') AS branch, count(*) AS n, "
                                "coalesce(sum(total), 0) AS total, coalesce(sum(discount), 0) AS "
                                "discount, coalesce(sum(lines_gross), 0) AS gross FROM sales "
                                "WHERE %1 GROUP BY branch")
                     .arg(salesWhere(query)),
                 salesArgs(query))) {
            const std::int64_t count = row.requiredInt(QStringLiteral("n"));
            // Creates the branch's entry when the first query had no movement for it, so a branch
            // can have a sales count with income and expense at 0.
            figures.branches[row.requiredText(QStringLiteral("branch"))].salesCount = count;
            figures.invoiceCount += count;
            figures.salesTotal += row.requiredNumber(QStringLiteral("total"));
            figures.discountTotal += row.requiredNumber(QStringLiteral("discount"));
            figures.linesGross += row.requiredNumber(QStringLiteral("gross"));
        }
    });
    return figures;
}

// The limit has to be at least 1, because the cursor is taken from the last record of a full page.
DailyIncomePage readDailyIncomePage(LocalDatabaseService& db, const DailyIncomeQuery& query,
                                    const std::optional<DailyIncomeCursor>& after, int limit) {
    DailyIncomePage page;
    db.readOperational([&](SqliteDatabase& sql) {
        Movements m = movementsOf(query);
        if (m.sql.isEmpty()) return;
        QString where;
        // Compares date and id as a pair, in the same order as the sorting, so the page starts
        // right after the cursor's line. The numbers go on after the existing arguments: ?3 and ?4
        // without a branch, ?4 and ?5 with one.
        if (after) {
            where = QStringLiteral(" WHERE (date, id) < (?%1, ?%2)")
                        .arg(m.args.size() + 1)
                        .arg(m.args.size() + 2);
            m.args << after->date << after->id;
        }
        // One more than asked tells whether another page follows.
        SqliteStatement rows = sql.prepare(linesSql(m, where, limit + 1));
        rows.bindAll(m.args);
        // Keeps the date as the stored text, because the cursor is compared with that text and the
        // record holds only the parsed time.
        QString lastDate;
        while (rows.step()) {
            const DbRow row = rows.row();
            // Reached only by the extra row. With a limit of 2 and lines A, B and C, C is met when
            // two records are held, so the cursor points at B and C opens the next page.
            if (page.records.size() == limit) {
                page.next = DailyIncomeCursor{lastDate, page.records.last().id};
                break;
            }
            lastDate = row.requiredText(QStringLiteral("date"));
            page.records.append(recordOf(row));
        }
    });
    return page;
}

// Prepares and binds the statement, but steps through no row until next() is called. The
// connection has to stay open until the reading is done. A query that takes no source leaves rows_
// empty, and next() then gives an empty list.
DailyIncomeLines::DailyIncomeLines(SqliteDatabase& sql, const DailyIncomeQuery& query) {
    const Movements m = movementsOf(query);
    if (m.sql.isEmpty()) return;
    rows_.emplace(sql.prepare(linesSql(m, QString(), std::nullopt)));
    rows_->bindAll(m.args);
}

DailyIncomeLines::~DailyIncomeLines() = default;

QList<DailyIncomeRecord> DailyIncomeLines::next(int limit) {
    QList<DailyIncomeRecord> records;
    while (rows_ && records.size() < limit) {
        if (!rows_->step()) {
            // Dropping the statement marks the end for later calls; SQLite would start a finished
            // statement over if it were stepped again.
            rows_.reset();
            break;
        }
        records.append(recordOf(rows_->row()));
    }
    return records;
}

}  // namespace dovrel
