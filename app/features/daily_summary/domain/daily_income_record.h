#pragma once

#include "core/utils/date_time.h"
#include "features/daily_summary/domain/daily_income_source_type.h"

#include <QString>

#include <optional>

namespace dovrel {

// One money movement of the summary: an income or an expense of one source.
struct DailyIncomeRecord {
    QString id;
    TimePoint date{};
    QString branchId;
    QString branchName;
    DailyIncomeSourceType source = DailyIncomeSourceType::sale;
    QString reference;
    QString title;
    double amount = 0;
    bool isIncome = true;
    std::optional<QString> details;

    friend bool operator==(const DailyIncomeRecord&, const DailyIncomeRecord&) = default;
};

}  // namespace dovrel
