/*
 * Gives the Arabic names of the periods in two forms, one for the filter and one for the summary.
 * The second differs only for a custom period and otherwise calls the first, so a changed label
 * reaches both. A value outside the enum gives an empty text.
 */
#include "features/daily_summary/domain/daily_income_period.h"

namespace dovrel {

QString dailyIncomePeriodFilterLabel(DailyIncomePeriod period) {
    switch (period) {
        case DailyIncomePeriod::daily: return QStringLiteral("يومي");
        case DailyIncomePeriod::weekly: return QStringLiteral("أسبوعي");
        case DailyIncomePeriod::monthly: return QStringLiteral("شهري");
        case DailyIncomePeriod::yearly: return QStringLiteral("سنوي");
        case DailyIncomePeriod::custom: return QStringLiteral("مخصص");
    }
    return {};
}

QString dailyIncomePeriodLabel(DailyIncomePeriod period) {
    return period == DailyIncomePeriod::custom ? QStringLiteral("فترة مخصصة")
                                               : dailyIncomePeriodFilterLabel(period);
}

}  // namespace dovrel
