#include "features/reports/data/customer_debts_query.h"

#include "core/database/sqlite_database.h"
#include "features/reports/data/report_where.h"
#include "shared/utils/day_bounds.h"

namespace dovrel {

namespace {

// The date and branch terms of a table's matching rows, their time in `timeColumn`.
void addPeriodAndBranch(ReportWhere& w, QStringList& terms, const ReportFiltersState& filters,
                        const QString& timeColumn) {
    if (filters.branchId) terms << QStringLiteral("branch_id = ") + w.bind(*filters.branchId);
    if (filters.from) terms << timeColumn + QStringLiteral(" >= ") + w.bind(dayStartText(*filters.from));
    if (filters.to) terms << timeColumn + QStringLiteral(" < ") + w.bind(dayAfterText(*filters.to));
}

}  // namespace

QList<CustomerDebtSums> readCustomerDebtSums(SqliteDatabase& db, const ReportFiltersState& filters,
                                             TimePoint now) {
    ReportWhere w;
    QStringList sales{QStringLiteral("is_draft = 0"), QStringLiteral("customer_id IS NOT NULL")};
    addPeriodAndBranch(w, sales, filters, QStringLiteral("created_at"));
    // The same sales without the search, for the branch of each customer's newest one.
    const QString unsearched = sales.join(QStringLiteral(" AND "));
    const QString search = filters.searchText();
    if (!search.isEmpty()) {
        const QString q = w.bind(search);
        sales << QStringLiteral("(instr(lower(number), %1) > 0 OR "
                                "instr(lower(coalesce(customer_name, '')), %1) > 0)")
                     .arg(q);
    }
    const QString nowText = w.bind(toIsoLocal(now));
    QStringList payments{QStringLiteral("customer_id IS NOT NULL")};
    addPeriodAndBranch(w, payments, filters, QStringLiteral("paid_at"));
    QStringList customers{QStringLiteral("c.type = 'customer'")};
    if (filters.customerId) customers << QStringLiteral("c.id = ") + w.bind(*filters.customerId);
    if (filters.branchId) {
        // A branch keeps the customers who bought there at least once, whatever the date.
        customers << QStringLiteral(
                         "EXISTS (SELECT 1 FROM sales x WHERE x.customer_id = c.id AND "
                         "x.branch_id = %1 AND x.is_draft = 0)")
                         .arg(w.bind(*filters.branchId));
    }
    const QString and_ = QStringLiteral(" AND ");
    // With one max() the bare branch_id is that of the newest sale.
    const QString sql = QStringLiteral(
        "WITH s AS (SELECT customer_id, count(*) AS invoices, sum(paid_amount) AS paid,"
        " sum(max(total - paid_amount, 0)) AS remaining,"
        " sum(CASE WHEN due_date IS NOT NULL AND due_date < %1 AND total - paid_amount > 0"
        " THEN total - paid_amount ELSE 0 END) AS overdue,"
        " max(created_at) AS last_at, branch_id AS last_branch"
        " FROM sales WHERE %2 GROUP BY customer_id),"
        " p AS (SELECT customer_id, sum(CAST(json_extract(data, '$.amount') AS REAL)) AS paid"
        " FROM debt_payments WHERE %3 GROUP BY customer_id),"
        " n AS (SELECT customer_id, max(created_at), branch_id AS newest_branch FROM sales"
        " WHERE %5 GROUP BY customer_id)"
        " SELECT c.id, c.name, c.phone, coalesce(c.address, '') AS address, c.type, c.balance,"
        " coalesce(s.invoices, 0) AS invoices, coalesce(s.paid, 0) AS sales_paid,"
        " coalesce(s.remaining, 0) AS remaining, coalesce(s.overdue, 0) AS overdue,"
        " s.last_at, s.last_branch, coalesce(p.paid, 0) AS payments_paid, n.newest_branch"
        " FROM customers c LEFT JOIN s ON s.customer_id = c.id"
        " LEFT JOIN p ON p.customer_id = c.id LEFT JOIN n ON n.customer_id = c.id"
        " WHERE %4 ORDER BY c.rowid")
                            .arg(nowText, sales.join(and_), payments.join(and_),
                                 customers.join(and_),
                                 // Without a search the matching sales are these already.
                                 search.isEmpty() ? QStringLiteral("0") : unsearched);
    QList<CustomerDebtSums> list;
    SqliteStatement rows = db.prepare(sql);
    rows.bindAll(w.args);
    while (rows.step()) {
        const DbRow row = rows.row();
        CustomerDebtSums sums;
        sums.customerId = row.requiredText(QStringLiteral("id"));
        sums.name = row.requiredText(QStringLiteral("name"));
        sums.phone = row.requiredText(QStringLiteral("phone"));
        sums.address = row.requiredText(QStringLiteral("address"));
        sums.typeName = row.requiredText(QStringLiteral("type"));
        sums.storedBalance = row.requiredNumber(QStringLiteral("balance"));
        sums.invoiceCount = row.requiredInt(QStringLiteral("invoices"));
        sums.salesPaid = row.requiredNumber(QStringLiteral("sales_paid"));
        sums.salesRemaining = row.requiredNumber(QStringLiteral("remaining"));
        sums.overdueRemaining = row.requiredNumber(QStringLiteral("overdue"));
        sums.paymentsPaid = row.requiredNumber(QStringLiteral("payments_paid"));
        if (const auto last = row.optionalText(QStringLiteral("last_at"))) {
            sums.lastInvoiceAt = parseIso(*last);
        }
        sums.lastBranchId = row.optionalText(QStringLiteral("last_branch"));
        sums.newestBranchId = row.optionalText(QStringLiteral("newest_branch"));
        list.append(sums);
    }
    return list;
}

}  // namespace dovrel
