#include "features/reports/data/customer_debts_query.h"

#include "core/database/sqlite_database.h"
#include "features/reports/data/report_where.h"
#include "shared/utils/day_bounds.h"

namespace dovrel {

namespace {

// The date and branch terms of a table's matching rows; `table` names the table in the query.
void addPeriodAndBranch(ReportWhere& w, QStringList& terms, const ReportFiltersState& filters,
                        const QString& table, const QString& timeColumn) {
    const QString time = table + QLatin1Char('.') + timeColumn;
    if (filters.branchId) terms << table + QStringLiteral(".branch_id = ") + w.bind(*filters.branchId);
    if (filters.from) terms << time + QStringLiteral(" >= ") + w.bind(dayStartText(*filters.from));
    if (filters.to) terms << time + QStringLiteral(" < ") + w.bind(dayAfterText(*filters.to));
}

}  // namespace

QList<CustomerDebtSums> readCustomerDebtSums(SqliteDatabase& db, const ReportFiltersState& filters,
                                             TimePoint now, const QStringList& searchedBranchIds) {
    const QString and_ = QStringLiteral(" AND ");
    ReportWhere w;
    // Each customer's matching sales and payments are summed in one pass over each table, the
    // sales through the customer index, which holds every column read of them; a customer looked
    // up sale by sale read a page of that index per customer, and one of the payments' rows.
    QStringList sales{QStringLiteral("s.is_draft = 0")};
    QStringList payments{QStringLiteral("p.customer_id IS NOT NULL")};
    QStringList customers{QStringLiteral("c.type = 'customer'")};
    if (filters.customerId) {
        const QString id = w.bind(*filters.customerId);
        sales << QStringLiteral("s.customer_id = ") + id;
        payments << QStringLiteral("p.customer_id = ") + id;
        customers << QStringLiteral("c.id = ") + id;
    }
    addPeriodAndBranch(w, sales, filters, QStringLiteral("s"), QStringLiteral("created_at"));
    // Only when a branch's name holds the search: did the customer buy there in the period?
    QString inSearchedBranch = QStringLiteral("0");
    const QString search = filters.searchText();
    if (!search.isEmpty() && !searchedBranchIds.isEmpty()) {
        QStringList bought{QStringLiteral("x.is_draft = 0")};
        addPeriodAndBranch(w, bought, filters, QStringLiteral("x"), QStringLiteral("created_at"));
        QStringList ids;
        for (const QString& id : searchedBranchIds) ids << w.bind(id);
        bought << QStringLiteral("x.branch_id IN (%1)").arg(ids.join(QStringLiteral(", ")));
        inSearchedBranch = QStringLiteral("c.id IN (SELECT x.customer_id FROM sales x WHERE %1)")
                               .arg(bought.join(and_));
    }
    if (!search.isEmpty()) {
        const QString q = w.bind(search);
        sales << QStringLiteral("(instr(lower(s.number), %1) > 0 OR "
                                "instr(lower(coalesce(s.customer_name, '')), %1) > 0)")
                     .arg(q);
    }
    const QString nowText = w.bind(toIsoLocal(now));
    addPeriodAndBranch(w, payments, filters, QStringLiteral("p"), QStringLiteral("paid_at"));
    if (filters.branchId) {
        // A branch keeps the customers who bought there at least once, whatever the date.
        customers << QStringLiteral(
                         "c.id IN (SELECT x.customer_id FROM sales x WHERE x.branch_id = %1 AND "
                         "x.is_draft = 0)")
                         .arg(w.bind(*filters.branchId));
    }
    // Customers in list order. With one max() the bare branch_id is that of the newest sale.
    // The payments' rows are read in their own order, not through their customer index.
    const QString sql = QStringLiteral(
        "SELECT c.id, c.name, c.phone, coalesce(c.address, '') AS address, c.type, c.balance,"
        " coalesce(s.invoices, 0) AS invoices, coalesce(s.paid, 0) AS sales_paid,"
        " coalesce(s.remaining, 0) AS remaining, coalesce(s.overdue, 0) AS overdue,"
        " s.last_at AS last_at, s.last_branch AS last_branch, coalesce(p.paid, 0) AS payments_paid,"
        " %1 AS in_searched_branch"
        " FROM customers c"
        " LEFT JOIN (SELECT s.customer_id, count(*) AS invoices, sum(s.paid_amount) AS paid,"
        " sum(max(s.total - s.paid_amount, 0)) AS remaining,"
        " sum(CASE WHEN s.due_date IS NOT NULL AND s.due_date < %2"
        " AND s.total - s.paid_amount > 0 THEN s.total - s.paid_amount ELSE 0 END) AS overdue,"
        " max(s.created_at) AS last_at, s.branch_id AS last_branch"
        " FROM sales s WHERE %3 GROUP BY s.customer_id) s ON s.customer_id = c.id"
        " LEFT JOIN (SELECT p.customer_id,"
        " sum(CAST(json_extract(p.data, '$.amount') AS REAL)) AS paid"
        " FROM debt_payments p NOT INDEXED WHERE %4 GROUP BY p.customer_id) p"
        " ON p.customer_id = c.id"
        " WHERE %5 ORDER BY c.rowid")
                            .arg(inSearchedBranch, nowText, sales.join(and_), payments.join(and_),
                                 customers.join(and_));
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
        // Only the day is shown; reading it from the ISO text spares a time-zone look-up per
        // customer.
        if (const auto last = row.optionalText(QStringLiteral("last_at"))) {
            const QDate day = QDate::fromString(last->left(10), Qt::ISODate);
            if (day.isValid()) sums.lastInvoiceAt = day;
        }
        sums.lastBranchId = row.optionalText(QStringLiteral("last_branch"));
        sums.boughtInSearchedBranch = row.requiredInt(QStringLiteral("in_searched_branch")) != 0;
        list.append(std::move(sums));
    }
    return list;
}

}  // namespace dovrel
