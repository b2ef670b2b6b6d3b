/*
 * Turns per-customer sums into the debt report's rows, narrows them to those still owing, and
 * totals a list of rows. The steps are separate: customerDebtRows() settles the balance, the
 * search and the order, and the other two work on its result without changing that order. Nothing
 * here reads the database or keeps state between calls.
 */
#include "features/reports/domain/customer_debt_rules.h"

#include "core/utils/money_rounding.h"

#include <algorithm>
#include <vector>

namespace dovrel {

namespace {

bool isAboveZero(double amount, int decimals) { return MoneyRounding::round(amount, decimals) > 0; }

}  // namespace

QList<CustomerDebtRow> customerDebtRows(const QList<CustomerDebtSums>& sums,
                                        const ReportFiltersState& filters,
                                        const QHash<QString, QString>& branchNames, int decimals) {
    const QString search = filters.searchText();
    // The dash stands both for a customer without a last branch and for a branch id missing from
    // the map.
    const auto branchName = [&](const CustomerDebtSums& s) {
        return s.lastBranchId ? branchNames.value(*s.lastBranchId, QStringLiteral("-"))
                              : QStringLiteral("-");
    };
    // A stored balance of 0 with 120 left on sales gives 120; a stored 80 wins over the same 120.
    const auto balanceOf = [&](const CustomerDebtSums& s) {
        return isAboveZero(s.storedBalance, decimals) ? s.storedBalance : s.salesRemaining;
    };
    // The kept customers are ordered by their balances first and their rows made in that order:
    // sorting twenty thousand rows moved each of them and a buffer as large as the list.
    struct Kept {
        double balance;
        qsizetype at;
    };
    std::vector<Kept> kept;
    kept.reserve(static_cast<std::size_t>(sums.size()));
    for (qsizetype i = 0; i < sums.size(); ++i) {
        const CustomerDebtSums& s = sums[i];
        const double balance = balanceOf(s);
        // A search replaces the debt test, so a matching customer who owes nothing is kept as
        // well.
        const bool keep = search.isEmpty() ? isAboveZero(balance, decimals)
                                           : s.name.toLower().contains(search) ||
                                                 s.phone.toLower().contains(search) ||
                                                 branchName(s).toLower().contains(search) ||
                                                 s.boughtInSearchedBranch;
        if (keep) kept.push_back({balance, i});
    }
    // Equal balances keep the order of `sums`, since the sort is stable. Each `at` indexes that
    // list.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Kept& a, const Kept& b) { return a.balance > b.balance; });
    QList<CustomerDebtRow> rows;
    rows.reserve(static_cast<qsizetype>(kept.size()));
    for (const Kept& k : kept) {
        const CustomerDebtSums& s = sums[k.at];
        CustomerDebtRow& row = rows.emplace_back();
        row.customerId = s.customerId;
        row.name = s.name;
        row.phone = s.phone;
        row.address = s.address;
        row.typeName = s.typeName;
        row.balance = k.balance;
        row.paid = s.salesPaid + s.paymentsPaid;
        // With 150 overdue on sales and a balance of 100, the row shows 100.
        row.overdue = std::min(s.overdueRemaining, row.balance);
        row.invoiceCount = s.invoiceCount;
        row.lastInvoiceAt = s.lastInvoiceAt;
        row.branchName = branchName(s);
    }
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

// Counts every row it is given, owing or not, and adds unrounded amounts, so the caller chooses
// the list the totals describe.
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
