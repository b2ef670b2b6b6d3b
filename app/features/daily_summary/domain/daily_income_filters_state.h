#pragma once

#include "features/daily_summary/domain/daily_income_period.h"
#include "features/daily_summary/domain/daily_income_source_type.h"

#include <QDate>
#include <QString>

#include <optional>

namespace dovrel {

// The summary's filter. Only the anchor's day matters, so it is kept as a day. The custom
// days, once picked, stay when the period changes.
struct DailyIncomeFiltersState {
    DailyIncomePeriod period = DailyIncomePeriod::daily;
    QDate anchorDate;
    std::optional<QDate> customFrom;
    std::optional<QDate> customTo;
    std::optional<QString> branchId;  // none: every branch
    std::optional<DailyIncomeSourceType> sourceType;  // none: every source

    static DailyIncomeFiltersState initial(const QDate& today) {
        DailyIncomeFiltersState state;
        state.anchorDate = today;
        return state;
    }

    // The first and the last day of the period, both whole. Nothing is swapped: a custom
    // period that ends before it starts holds nothing.
    QDate from() const;
    QDate to() const;

    friend bool operator==(const DailyIncomeFiltersState&,
                           const DailyIncomeFiltersState&) = default;
};

}  // namespace dovrel
