/*
 * Holds one branch's figures as plain values; net is a field of its own, not computed here from
 * income and expense.
 */
#pragma once

#include <QString>

#include <cstdint>

namespace dovrel {

struct DailyIncomeBranchSummary {
    QString branchName;
    double income = 0;
    double expense = 0;
    double net = 0;
    std::int64_t salesCount = 0;

    friend bool operator==(const DailyIncomeBranchSummary&,
                           const DailyIncomeBranchSummary&) = default;
};

}  // namespace dovrel
