#pragma once

#include <QString>

#include <array>

namespace dovrel {

enum class DailyIncomePeriod { daily, weekly, monthly, yearly, custom };

inline constexpr std::array allDailyIncomePeriods = {
    DailyIncomePeriod::daily, DailyIncomePeriod::weekly, DailyIncomePeriod::monthly,
    DailyIncomePeriod::yearly, DailyIncomePeriod::custom};

// The label of the period filter ("مخصص") and the one the summary shows ("فترة مخصصة").
QString dailyIncomePeriodFilterLabel(DailyIncomePeriod period);
QString dailyIncomePeriodLabel(DailyIncomePeriod period);

}  // namespace dovrel
