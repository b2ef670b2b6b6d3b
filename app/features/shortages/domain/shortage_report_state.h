#pragma once

#include "core/utils/date_time.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace dovrel {

enum class ShortageReportPeriod { daily, weekly, monthly, custom };

inline constexpr std::array<ShortageReportPeriod, 4> allShortageReportPeriods = {
    ShortageReportPeriod::daily, ShortageReportPeriod::weekly, ShortageReportPeriod::monthly,
    ShortageReportPeriod::custom};

QString shortageReportPeriodLabel(ShortageReportPeriod period);

// The report's period; the custom dates stay chosen when another period is picked.
struct ShortageReportState {
    ShortageReportPeriod period = ShortageReportPeriod::daily;
    std::optional<QDate> customFrom;
    std::optional<QDate> customTo;

    friend bool operator==(const ShortageReportState&, const ShortageReportState&) = default;
};

// The times a report covers: from `from` up to, not including, `until`.
struct ShortagePeriodBounds {
    TimePoint from{};
    TimePoint until{};
};

// A period that ends on a day takes the whole of that day: the week runs Monday to Sunday,
// the month to its last day, the custom range from its first day (today without one) through
// its last (today without one).
ShortagePeriodBounds shortageReportBounds(const ShortageReportState& state, TimePoint now);

}  // namespace dovrel
