/*
 * Works out the first and last day of the chosen period from the anchor day, or from the picked
 * days for a custom period.
 */
#include "features/daily_summary/domain/daily_income_filters_state.h"

namespace dovrel {

QDate DailyIncomeFiltersState::from() const {
    switch (period) {
        case DailyIncomePeriod::daily: return anchorDate;
        // Weeks run Monday to Sunday.
        case DailyIncomePeriod::weekly: return anchorDate.addDays(1 - anchorDate.dayOfWeek());
        case DailyIncomePeriod::monthly: return QDate(anchorDate.year(), anchorDate.month(), 1);
        case DailyIncomePeriod::yearly: return QDate(anchorDate.year(), 1, 1);
        case DailyIncomePeriod::custom: return customFrom.value_or(anchorDate);
    }
    return anchorDate;
}

QDate DailyIncomeFiltersState::to() const {
    switch (period) {
        case DailyIncomePeriod::daily: return anchorDate;
        // dayOfWeek runs from 1 for Monday to 7 for Sunday. A Wednesday is 3, so from() goes back
        // 2 days and to() goes on 4.
        case DailyIncomePeriod::weekly: return anchorDate.addDays(7 - anchorDate.dayOfWeek());
        case DailyIncomePeriod::monthly:
            return QDate(anchorDate.year(), anchorDate.month(), anchorDate.daysInMonth());
        case DailyIncomePeriod::yearly: return QDate(anchorDate.year(), 12, 31);
        // With only the first day picked the period is that single day; with neither it is the
        // anchor day.
        case DailyIncomePeriod::custom: return customTo.value_or(customFrom.value_or(anchorDate));
    }
    return anchorDate;
}

}  // namespace dovrel
