/*
 * Labels report periods and turns the chosen one into a half-open time range. The first and last
 * days are worked out as inclusive dates, then converted to times together at the end.
 */
#include "features/shortages/domain/shortage_report_state.h"

namespace dovrel {

namespace {

TimePoint startOf(QDate day) { return localTime(day.year(), day.month(), day.day()); }

}  // namespace

QString shortageReportPeriodLabel(ShortageReportPeriod period) {
    switch (period) {
        case ShortageReportPeriod::daily: return QStringLiteral("يومي");
        case ShortageReportPeriod::weekly: return QStringLiteral("أسبوعي");
        case ShortageReportPeriod::monthly: return QStringLiteral("شهري");
        case ShortageReportPeriod::custom: return QStringLiteral("مخصص");
    }
    return {};
}

ShortagePeriodBounds shortageReportBounds(const ShortageReportState& state, TimePoint now) {
    const QDate today = toQDateTime(now).date();
    QDate first = today;
    QDate last = today;
    switch (state.period) {
        case ShortageReportPeriod::daily: break;
        case ShortageReportPeriod::weekly:
            // dayOfWeek is 1 for Monday to 7 for Sunday, so a Wednesday (3) moves back two days.
            first = today.addDays(1 - today.dayOfWeek());
            last = first.addDays(6);
            break;
        case ShortageReportPeriod::monthly:
            first = QDate(today.year(), today.month(), 1);
            // One day before the next month's first gives the right length for any month: 1
            // February 2028 leads to 1 March, then 29 February.
            last = first.addMonths(1).addDays(-1);
            break;
        case ShortageReportPeriod::custom:
            first = state.customFrom.value_or(today);
            last = state.customTo.value_or(today);
            break;
    }
    // Calendar days, not 24-hour steps: a day of a clock change stays whole.
    return {startOf(first), startOf(last.addDays(1))};
}

}  // namespace dovrel
