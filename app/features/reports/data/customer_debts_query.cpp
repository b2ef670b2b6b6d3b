#include "features/reports/data/customer_debts_query.h"

#include "core/database/sqlite_database.h"
#include "features/reports/data/report_where.h"
#include "shared/utils/day_bounds.h"

#include <QHash>

#include <string>
#include <utility>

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

// Columns read by position: twenty thousand rows by name cost more than the sums themselves.
// A required column that is missing or of another kind breaks the row as DbRow's reads do.
QString text(const SqliteStatement& rows, int column) {
    SqlValue value = rows.columnValue(column);
    if (auto* t = std::get_if<QString>(&value)) return std::move(*t);
    throw RowMappingError("column " + std::to_string(column) + " is not text");
}

std::optional<QString> optionalText(const SqliteStatement& rows, int column) {
    SqlValue value = rows.columnValue(column);
    if (isNull(value)) return std::nullopt;
    if (auto* t = std::get_if<QString>(&value)) return std::move(*t);
    throw RowMappingError("column " + std::to_string(column) + " is not text or NULL");
}

double number(const SqliteStatement& rows, int column) {
    const SqlValue value = rows.columnValue(column);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    throw RowMappingError("column " + std::to_string(column) + " is not a number");
}

std::int64_t integer(const SqliteStatement& rows, int column) {
    const SqlValue value = rows.columnValue(column);
    if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
    throw RowMappingError("column " + std::to_string(column) + " is not an integer");
}

// What a customer's matching sales and debt payments add up to.
struct CustomerSums {
    std::int64_t invoices = 0;
    double paid = 0;
    double remaining = 0;
    double overdue = 0;
    std::optional<QDate> lastDay;
    std::optional<QString> lastBranch;
    double payments = 0;
};

// Each customer's matching sales summed in one pass over the customer index, which holds every
// column read of them. With one max() the bare branch_id is that of the newest sale.
QHash<QString, CustomerSums> readSalesSums(SqliteDatabase& db, const ReportFiltersState& filters,
                                           TimePoint now, qsizetype expected) {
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
    QHash<QString, CustomerSums> sums;
    sums.reserve(expected);
    QStringList branches;  // met so far: each customer's newest branch shares one of them
    while (rows.step()) {
        CustomerSums s;
        s.invoices = integer(rows, 1);
        s.paid = number(rows, 2);
        s.remaining = number(rows, 3);
        s.overdue = number(rows, 4);
        // Only the day is shown; reading it from the ISO text spares a time-zone look-up per
        // customer.
        if (const std::optional<QString> lastAt = optionalText(rows, 5)) {
            const QDate day = QDate::fromString(QStringView(*lastAt).left(10), Qt::ISODate);
            if (day.isValid()) s.lastDay = day;
        }
        if (std::optional<QString> branch = optionalText(rows, 6)) {
            const qsizetype met = branches.indexOf(*branch);
            if (met < 0) branches << *branch;
            s.lastBranch = met < 0 ? *branch : branches[met];
        }
        sums.insert(text(rows, 0), std::move(s));
    }
    return sums;
}

// Each customer's matching debt payments, summed from the kept amounts in the order of the
// customer index, which holds the columns read, and added to the customer's sums.
void addPaymentSums(SqliteDatabase& db, const ReportFiltersState& filters,
                    QHash<QString, CustomerSums>& sums) {
    ReportWhere w;
    QStringList payments{QStringLiteral("p.customer_id IS NOT NULL")};
    if (filters.customerId) payments << QStringLiteral("p.customer_id = ") + w.bind(*filters.customerId);
    addPeriodAndBranch(w, payments, filters, QStringLiteral("p"), QStringLiteral("paid_at"));
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT p.customer_id, coalesce(sum(p.amount), 0) AS paid FROM debt_payments p "
                       "WHERE %1 GROUP BY p.customer_id")
            .arg(payments.join(QStringLiteral(" AND "))));
    rows.bindAll(w.args);
    while (rows.step()) sums[text(rows, 0)].payments = number(rows, 1);
}

}  // namespace

QList<CustomerDebtSums> readCustomerDebtSums(SqliteDatabase& db, const ReportFiltersState& filters,
                                             TimePoint now, const QStringList& searchedBranchIds) {
    // The sales and the payments are each summed in one grouped pass and joined to the
    // customers here: joined in SQL, each grouped list was copied and indexed again per report.
    // Sized at once: twenty thousand rows grown step by step are copied at each step, and
    // memory that large is fetched afresh from the system at every report.
    const qsizetype customerCount = db.countRows(QStringLiteral("customers"));
    QHash<QString, CustomerSums> found = readSalesSums(db, filters, now, customerCount);
    addPaymentSums(db, filters, found);

    const QString and_ = QStringLiteral(" AND ");
    ReportWhere w;
    QStringList customers{QStringLiteral("c.type = 'customer'")};
    if (filters.customerId) customers << QStringLiteral("c.id = ") + w.bind(*filters.customerId);
    // Only when a branch's name holds the search: did the customer buy there in the period?
    QString inSearchedBranch = QStringLiteral("0");
    const bool searched = !filters.searchText().isEmpty();
    if (searched && !searchedBranchIds.isEmpty()) {
        QStringList bought{QStringLiteral("x.is_draft = 0")};
        addPeriodAndBranch(w, bought, filters, QStringLiteral("x"), QStringLiteral("created_at"));
        QStringList ids;
        for (const QString& id : searchedBranchIds) ids << w.bind(id);
        bought << QStringLiteral("x.branch_id IN (%1)").arg(ids.join(QStringLiteral(", ")));
        inSearchedBranch = QStringLiteral("c.id IN (SELECT x.customer_id FROM sales x WHERE %1)")
                               .arg(bought.join(and_));
    }
    // A branch keeps the customers who bought there at least once, whatever the date. Without a
    // period or a search the sales summed are exactly those, and they tell it.
    const bool boughtInBranchIsSummed = filters.branchId && !filters.from && !filters.to && !searched;
    if (filters.branchId && !boughtInBranchIsSummed) {
        customers << QStringLiteral(
                         "c.id IN (SELECT x.customer_id FROM sales x WHERE x.branch_id = %1 AND "
                         "x.is_draft = 0)")
                         .arg(w.bind(*filters.branchId));
    }
    SqliteStatement rows = db.prepare(
        QStringLiteral("SELECT c.id, c.name, c.phone, coalesce(c.address, '') AS address,"
                       " c.balance, %1 AS in_searched_branch FROM customers c WHERE %2"
                       " ORDER BY c.rowid")
            .arg(inSearchedBranch, customers.join(and_)));
    rows.bindAll(w.args);
    QList<CustomerDebtSums> list;
    list.reserve(customerCount);
    // The only type the filter leaves, shared by every row.
    const QString type = QStringLiteral("customer");
    while (rows.step()) {
        QString id = text(rows, 0);
        const auto s = found.constFind(id);
        const bool bought = s != found.cend() && s->invoices > 0;
        if (boughtInBranchIsSummed && !bought) continue;
        CustomerDebtSums sums;
        sums.customerId = std::move(id);
        sums.name = text(rows, 1);
        sums.phone = text(rows, 2);
        sums.address = text(rows, 3);
        sums.typeName = type;
        sums.storedBalance = number(rows, 4);
        if (s != found.cend()) {
            sums.invoiceCount = s->invoices;
            sums.salesPaid = s->paid;
            sums.salesRemaining = s->remaining;
            sums.overdueRemaining = s->overdue;
            sums.lastInvoiceAt = s->lastDay;
            sums.lastBranchId = s->lastBranch;
            sums.paymentsPaid = s->payments;
        }
        sums.boughtInSearchedBranch = integer(rows, 5) != 0;
        list.append(std::move(sums));
    }
    return list;
}

}  // namespace dovrel
