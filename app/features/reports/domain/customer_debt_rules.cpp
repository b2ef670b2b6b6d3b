#include "features/reports/domain/customer_debt_rules.h"

#include "core/utils/money_rounding.h"

#include <algorithm>

namespace dovrel {

namespace {

bool isAboveZero(double amount, int decimals) { return MoneyRounding::round(amount, decimals) > 0; }

}  // namespace

QList<CustomerDebtRow> customerDebtRows(const QList<CustomerDebtSums>& sums,
                                        const ReportFiltersState& filters,
                                        const QHash<QString, QString>& branchNames, int decimals) {
    const QString search = filters.searchText();
    QList<CustomerDebtRow> rows;
    for (const CustomerDebtSums& s : sums) {
        CustomerDebtRow row;
        row.customerId = s.customerId;
        row.name = s.name;
        row.phone = s.phone;
        row.address = s.address;
        row.typeName = s.typeName;
        row.balance = isAboveZero(s.storedBalance, decimals) ? s.storedBalance : s.salesRemaining;
        row.paid = s.salesPaid + s.paymentsPaid;
        row.overdue = std::min(s.overdueRemaining, row.balance);
        row.invoiceCount = s.invoiceCount;
        row.lastInvoiceAt = s.lastInvoiceAt;
        row.branchName = s.lastBranchId ? branchNames.value(*s.lastBranchId, QStringLiteral("-"))
                                        : QStringLiteral("-");
        const bool keep = search.isEmpty() ? isAboveZero(row.balance, decimals)
                                           : row.name.toLower().contains(search) ||
                                                 row.phone.toLower().contains(search) ||
                                                 row.branchName.toLower().contains(search) ||
                                                 s.boughtInSearchedBranch;
        if (keep) rows.append(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const CustomerDebtRow& a, const CustomerDebtRow& b) {
        return a.balance > b.balance;
    });
    return rows;
}

QList<CustomerDebtRow> shownDebtRows(const QList<CustomerDebtRow>& rows, bool owingOnly,
                                     int decimals) {
    if (!owingOnly) return rows;
    QList<CustomerDebtRow> shown;
    for (const CustomerDebtRow& row : rows) {
        if (isAboveZero(row.remaining(), decimals)) shown.append(row);
    }
    return shown;
}

CustomerDebtFigures customerDebtFigures(const QList<CustomerDebtRow>& rows) {
    CustomerDebtFigures figures;
    for (const CustomerDebtRow& row : rows) {
        ++figures.count;
        figures.remaining += row.remaining();
        figures.overdue += row.overdue;
    }
    return figures;
}

}  // namespace dovrel
