/*
 * Reads recorded sales in three ways: a filtered page, the sums over the same filters, and one
 * customer's whole list. The page and the sums share one WHERE builder, so they agree on which
 * sales count, while the page and the customer's list share one column list and one row mapper.
 * Paging goes by creation time and rowid instead of an offset, with the caller handing each page's
 * `next` back as `after`.
 */
#include "features/reports/data/sales_report_query.h"

#include "core/database/sqlite_database.h"
#include "features/reports/data/report_where.h"
#include "shared/utils/day_bounds.h"

namespace dovrel {

namespace {

// The draft term is added unconditionally, so the clause is never empty and the other filters only
// narrow it.
ReportWhere whereOf(const ReportFiltersState& filters) {
    ReportWhere w;
    w.add(QStringLiteral("is_draft = 0"));
    if (filters.branchId) w.add(QStringLiteral("branch_id = ") + w.bind(*filters.branchId));
    if (filters.customerId) w.add(QStringLiteral("customer_id = ") + w.bind(*filters.customerId));
    if (filters.from) w.add(QStringLiteral("created_at >= ") + w.bind(dayStartText(*filters.from)));
    // The end is exclusive and lies at the day after `to`, which keeps the sales made during `to`
    // itself.
    if (filters.to) w.add(QStringLiteral("created_at < ") + w.bind(dayAfterText(*filters.to)));
    const QString search = filters.searchText();
    if (!search.isEmpty()) {
        // The search decides the form of the test: "12" has no ASCII letter and is bound as it is
        // for instr(), while "a_1" is bound as "%a\_1%" for LIKE, its underscore escaped so that
        // it matches only an underscore.
        w.add(w.anyContains({QStringLiteral("number"), QStringLiteral("customer_name"),
                             QStringLiteral("payment_method_name"), QStringLiteral("type")},
                            search));
    }
    return w;
}

// rowOf() reads these by name, so a field added there needs its column here. row_number is used
// only for the page key.
const QString columns = QStringLiteral(
    "rowid AS row_number, id, number, customer_id, customer_name, branch_id, type, "
    "payment_method_name, created_at, due_date, subtotal, discount, tax, paid_amount, total");

SalesReportRow rowOf(const DbRow& row) {
    SalesReportRow sale;
    sale.id = row.requiredText(QStringLiteral("id"));
    sale.number = row.requiredText(QStringLiteral("number"));
    sale.customerId = row.optionalText(QStringLiteral("customer_id")).value_or(QString());
    sale.customerName = row.optionalText(QStringLiteral("customer_name")).value_or(QString());
    sale.branchId = row.optionalText(QStringLiteral("branch_id")).value_or(QString());
    // A sale stored without a type is listed as cash.
    sale.type = row.optionalText(QStringLiteral("type")).value_or(QStringLiteral("cash"));
    sale.paymentMethodName =
        row.optionalText(QStringLiteral("payment_method_name")).value_or(QString());
    sale.createdAt = parseIso(row.requiredText(QStringLiteral("created_at"))).value_or(TimePoint{});
    // The due date stays empty both when the column is NULL and when its text does not parse,
    // whereas an unreadable creation time becomes the default TimePoint.
    if (const auto due = row.optionalText(QStringLiteral("due_date"))) sale.dueDate = parseIso(*due);
    sale.subtotal = row.requiredNumber(QStringLiteral("subtotal"));
    sale.discount = row.requiredNumber(QStringLiteral("discount"));
    sale.tax = row.requiredNumber(QStringLiteral("tax"));
    sale.paidAmount = row.requiredNumber(QStringLiteral("paid_amount"));
    sale.total = row.requiredNumber(QStringLiteral("total"));
    return sale;
}

}  // namespace

SalesReportPage readSalesReportPage(SqliteDatabase& db, const ReportFiltersState& filters,
                                    const std::optional<ReportRowKey>& after, int limit) {
    // The filters bind first and addBelow() continues their numbering: after two filter arguments
    // the key takes ?3 and ?4. The copy is not const for that reason.
    ReportWhere where = whereOf(filters);
    where.addBelow(after);
    SalesReportPage page;
    // One more than asked tells whether another page follows.
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT %1 FROM sales%2 ORDER BY created_at DESC, rowid DESC LIMIT %3")
            .arg(columns, where.sql())
            .arg(limit + 1));
    rows.bindAll(where.args);
    // With a limit of 2 and three matching rows, two are appended, the third step finds the page
    // full, and the key of the second row is returned.
    page.next = readPageRows<SalesReportRow, ReportRowKey>(rows, limit, page.rows, rowOf, [](const DbRow& row) {
        return ReportRowKey{row.requiredText(QStringLiteral("created_at")),
                            row.requiredInt(QStringLiteral("row_number"))};
    });
    return page;
}

SalesReportFigures readSalesReportFigures(SqliteDatabase& db, const ReportFiltersState& filters) {
    const ReportWhere where = whereOf(filters);
    SalesReportFigures figures;
    // The sums run over the filters alone, without a page key, so they stay the same whichever
    // page is shown. The gross sum feeds estimatedProfit().
    const auto row = db.queryFirst(
        QStringLiteral("SELECT count(*) AS n, coalesce(sum(subtotal), 0) AS subtotal, "
                       "coalesce(sum(discount), 0) AS discount, coalesce(sum(tax), 0) AS tax, "
                       "coalesce(sum(total), 0) AS total, coalesce(sum(lines_gross), 0) AS gross "
                       "FROM sales%1")
            .arg(where.sql()),
        where.args);
    if (!row) return figures;
    figures.count = row->requiredInt(QStringLiteral("n"));
    figures.subtotalSum = row->requiredNumber(QStringLiteral("subtotal"));
    figures.discountSum = row->requiredNumber(QStringLiteral("discount"));
    figures.taxSum = row->requiredNumber(QStringLiteral("tax"));
    figures.totalSum = row->requiredNumber(QStringLiteral("total"));
    figures.linesGross = row->requiredNumber(QStringLiteral("gross"));
    return figures;
}

// Neither filters nor a limit apply, so the whole history is held in memory at once.
QList<SalesReportRow> readCustomerSales(SqliteDatabase& db, const QString& customerId) {
    QList<SalesReportRow> sales;
    for (const DbRow& row :
         db.query(QStringLiteral("SELECT %1 FROM sales WHERE customer_id = ?1 AND is_draft = 0 "
                                 "ORDER BY created_at DESC, rowid DESC")
                      .arg(columns),
                  {customerId})) {
        sales.append(rowOf(row));
    }
    return sales;
}

}  // namespace dovrel
