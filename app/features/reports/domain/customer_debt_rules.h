#pragma once

#include "features/reports/domain/customer_debts_report.h"
#include "features/reports/domain/report_filters.h"

#include <QHash>
#include <QList>

namespace dovrel {

// The report's rows from the stored sums: the balance is the stored one when above zero, else
// what the matching sales still owe; overdue never exceeds it. With a search, rows stay when
// their name, phone or branch name holds it; without one, only rows that owe. Highest balance
// first. Money is compared at `decimals` digits.
QList<CustomerDebtRow> customerDebtRows(const QList<CustomerDebtSums>& sums,
                                        const ReportFiltersState& filters,
                                        const QHash<QString, QString>& branchNames, int decimals);

// The rows the screen shows: while `owingOnly` is on, those with something remaining.
QList<CustomerDebtRow> shownDebtRows(const QList<CustomerDebtRow>& rows, bool owingOnly,
                                     int decimals);
CustomerDebtFigures customerDebtFigures(const QList<CustomerDebtRow>& rows);

}  // namespace dovrel
