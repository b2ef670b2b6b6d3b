#include "features/reports/data/customer_debts_query.h"

#include "core/database/sqlite_database.h"
#include "features/reports/data/report_where.h"
#include "shared/utils/day_bounds.h"

#include <QHash>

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

// What a customer's matching sales add up to.
struct SalesSums {
    std::int64_t invoices = 0;
    double paid = 0;
    double remaining = 0;
    double overdue = 0;
    std::optional<QString> lastAt;
    std::optional<QString> lastBranch;
};

// Each customer's matching sales summed in one pass over the customer index, which holds every
// column read of them. With one max() the bare branch_id is that of the newest sale.
QHash<QString, SalesSums> readSalesSums(SqliteDatabase& db, const ReportFiltersState& filters,
                                        TimePoint now) {
    ReportWhere w;
    QStringList sales{QStringLiteral("s.is_draft = 0"), QStringLiteral("s.customer_id IS NOT NULL")};
    if (filters.customerId) sales << QStringLiteral("s.customer_id = ") + w.bind(*filters.customerId);
    addPeriodAndBranch(w, sales, filters, QStringLiteral("s"), QStringLiteral("created_at"));
    const QString search = filters.searchText();
    if (!search.isEmpty()) {
        sales << w.anyContains({QStringLiteral("s.number"), QStringLiteral("s.customer_name")},
                               search);
    }
    const QString nowText = w.bind(toIsoLocal(now));
    SqliteStatement rows = db.prepare(
        QStringLiteral(
            "SELECT s.customer_id, count(*) AS invoices, sum(s.paid_amount) AS paid,"
            " sum(max(s.total - s.paid_amount, 0)) AS remaining,"
            " sum(CASE WHEN s.due_date IS NOT NULL AND s.due_date < %1"
            " AND s.total - s.paid_amount > 0 THEN s.total - s.paid_amount ELSE 0 END) AS overdue,"
            " max(s.created_at) AS last_at, s.branch_id AS last_branch"
            " FROM sales s WHERE %2 GROUP BY s.customer_id")
            .arg(nowText, sales.join(QStringLiteral(" AND "))));
    rows.bindAll(w.args);
    QHash<QString, SalesSums> sums;
    while (rows.step()) {
        const DbRow row = rows.row();
        SalesSums& s = sums[row.requiredText(QStringLiteral("customer_id"))];
        s.invoices = row.requiredInt(QStringLiteral("invoices"));
        s.paid = row.requiredNumber(QStringLiteral("paid"));
        s.remaining = row.requiredNumber(QStringLiteral("remaining"));
        s.overdue = row.requiredNumber(QStringLiteral("overdue"));
        s.lastAt = row.optionalText(QStringLiteral("last_at"));
        s.lastBranch = row.optionalText(QStringLiteral("last_branch"));
    }
    return sums;
}

// Each customer's matching debt payments, summed from the kept amounts in the order of the
// customer index, which holds the columns read.
QHash<QString, double> readPaymentSums(SqliteDatabase& db, const ReportFiltersState& filters) {
    ReportWhere w;
    QStringList payments{QStringLiteral("p.customer_id IS NOT NULL")};
    if (filters.customerId) payments << QStringLiteral("p.customer_id = ") + w.bind(*filters.customerId);
    addPeriodAndBranch(w, payments, filters, QStringLiteral("p"), QStringLiteral("paid_at"));
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT p.customer_id, coalesce(sum(p.amount), 0) AS paid FROM debt_payments p "
                       "WHERE %1 GROUP BY p.customer_id")
            .arg(payments.join(QStringLiteral(" AND "))));
    rows.bindAll(w.args);
    QHash<QString, double> sums;
    while (rows.step()) {
        const DbRow row = rows.row();
        sums.insert(row.requiredText(QStringLiteral("customer_id")),
                    row.requiredNumber(QStringLiteral("paid")));
    }
    return sums;
}

}  // namespace

QList<CustomerDebtSums> readCustomerDebtSums(SqliteDatabase& db, const ReportFiltersState& filters,
                                             TimePoint now, const QStringList& searchedBranchIds) {
    // The sales and the payments are each summed in one grouped pass and joined to the
    // customers here: joined in SQL, each grouped list was copied and indexed again per report.
    const QHash<QString, SalesSums> sales = readSalesSums(db, filters, now);
    const QHash<QString, double> payments = readPaymentSums(db, filters);

    const QString and_ = QStringLiteral(" AND ");
    ReportWhere w;
    QStringList customers{QStringLiteral("c.type = 'customer'")};
    if (filters.customerId) customers << QStringLiteral("c.id = ") + w.bind(*filters.customerId);
    // Only when a branch's name holds the search: did the customer buy there in the period?
    QString inSearchedBranch = QStringLiteral("0");
    if (!filters.searchText().isEmpty() && !searchedBranchIds.isEmpty()) {
        QStringList bought{QStringLiteral("x.is_draft = 0")};
        addPeriodAndBranch(w, bought, filters, QStringLiteral("x"), QStringLiteral("created_at"));
        QStringList ids;
        for (const QString& id : searchedBranchIds) ids << w.bind(id);
        bought << QStringLiteral("x.branch_id IN (%1)").arg(ids.join(QStringLiteral(", ")));
        inSearchedBranch = QStringLiteral("c.id IN (SELECT x.customer_id FROM sales x WHERE %1)")
                               .arg(bought.join(and_));
    }
    if (filters.branchId) {
        // A branch keeps the customers who bought there at least once, whatever the date.
        customers << QStringLiteral(
                         "c.id IN (SELECT x.customer_id FROM sales x WHERE x.branch_id = %1 AND "
                         "x.is_draft = 0)")
                         .arg(w.bind(*filters.branchId));
    }
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT c.id, c.name, c.phone, coalesce(c.address, '') AS address, c.type,"
                       " c.balance, %1 AS in_searched_branch FROM customers c WHERE %2"
                       " ORDER BY c.rowid")
            .arg(inSearchedBranch, customers.join(and_)));
    rows.bindAll(w.args);
    QList<CustomerDebtSums> list;
    while (rows.step()) {
        const DbRow row = rows.row();
        CustomerDebtSums sums;
        sums.customerId = row.requiredText(QStringLiteral("id"));
        sums.name = row.requiredText(QStringLiteral("name"));
        sums.phone = row.requiredText(QStringLiteral("phone"));
        sums.address = row.requiredText(QStringLiteral("address"));
        sums.typeName = row.requiredText(QStringLiteral("type"));
        sums.storedBalance = row.requiredNumber(QStringLiteral("balance"));
        if (const auto s = sales.constFind(sums.customerId); s != sales.cend()) {
            sums.invoiceCount = s->invoices;
            sums.salesPaid = s->paid;
            sums.salesRemaining = s->remaining;
            sums.overdueRemaining = s->overdue;
            // Only the day is shown; reading it from the ISO text spares a time-zone look-up
            // per customer.
            if (s->lastAt) {
                const QDate day = QDate::fromString(s->lastAt->left(10), Qt::ISODate);
                if (day.isValid()) sums.lastInvoiceAt = day;
            }
            sums.lastBranchId = s->lastBranch;
        }
        sums.paymentsPaid = payments.value(sums.customerId, 0);
        sums.boughtInSearchedBranch = row.requiredInt(QStringLiteral("in_searched_branch")) != 0;
        list.append(std::move(sums));
    }
    return list;
}

}  // namespace dovrel
