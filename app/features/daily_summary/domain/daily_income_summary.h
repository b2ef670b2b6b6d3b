#pragma once

#include "features/daily_summary/domain/daily_income_branch_summary.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace dovrel {

// The figures of one period. Its lines are read a page at a time (a period may hold any
// number of them); everything here is summed over all of them.
struct DailyIncomeSummary {
    QString periodLabel;
    double totalIncome = 0;
    double totalExpense = 0;
    double netIncome = 0;
    double salesTotal = 0;
    double discountTotal = 0;
    double estimatedCost = 0;
    double estimatedProfit = 0;
    std::int64_t invoiceCount = 0;
    QList<DailyIncomeBranchSummary> branches;  // highest net first

    friend bool operator==(const DailyIncomeSummary&, const DailyIncomeSummary&) = default;
};

}  // namespace dovrel
