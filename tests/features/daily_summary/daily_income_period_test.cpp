/*
 * Checks which first and last day a filter state yields for each kind of period, and the Arabic
 * labels of periods and sources. The first test walks a table: a state is made from the row's
 * anchor, given the row's period and custom days, and asked for from() and to(). The second calls
 * the label functions directly, so neither a store nor a widget takes part.
 */
#include "features/daily_summary/domain/daily_income_filters_state.h"

#include <gtest/gtest.h>

namespace dovrel {
namespace {

struct PeriodCase {
    const char* name;
    DailyIncomePeriod period;
    QDate anchor;
    std::optional<QDate> customFrom;
    std::optional<QDate> customTo;
    QDate from;
    QDate to;
};

TEST(DailyIncomePeriodTest, EachPeriodRunsOverWholeDaysAroundItsAnchor) {
    // 1 January 2026 is a Thursday, so its week starts three days back, on 29 December 2025, and
    // ends on 4 January.
    const PeriodCase cases[] = {
        {"daily", DailyIncomePeriod::daily, QDate(2026, 4, 19), {}, {}, QDate(2026, 4, 19),
         QDate(2026, 4, 19)},
        // 19 April 2026 is a Sunday: the week began the Monday six days before.
        {"weekly from a Sunday", DailyIncomePeriod::weekly, QDate(2026, 4, 19), {}, {},
         QDate(2026, 4, 13), QDate(2026, 4, 19)},
        {"weekly from a Monday", DailyIncomePeriod::weekly, QDate(2026, 4, 13), {}, {},
         QDate(2026, 4, 13), QDate(2026, 4, 19)},
        {"weekly across a year", DailyIncomePeriod::weekly, QDate(2026, 1, 1), {}, {},
         QDate(2025, 12, 29), QDate(2026, 1, 4)},
        {"monthly in a leap February", DailyIncomePeriod::monthly, QDate(2028, 2, 10), {}, {},
         QDate(2028, 2, 1), QDate(2028, 2, 29)},
        {"monthly in a common February", DailyIncomePeriod::monthly, QDate(2026, 2, 28), {}, {},
         QDate(2026, 2, 1), QDate(2026, 2, 28)},
        {"yearly", DailyIncomePeriod::yearly, QDate(2026, 7, 3), {}, {}, QDate(2026, 1, 1),
         QDate(2026, 12, 31)},
        {"custom without days is the anchor's day", DailyIncomePeriod::custom, QDate(2026, 4, 19),
         {}, {}, QDate(2026, 4, 19), QDate(2026, 4, 19)},
        {"custom with only a first day covers that day", DailyIncomePeriod::custom,
         QDate(2026, 4, 19), QDate(2026, 3, 2), {}, QDate(2026, 3, 2), QDate(2026, 3, 2)},
        {"custom bounds are not swapped", DailyIncomePeriod::custom, QDate(2026, 4, 19),
         QDate(2026, 3, 10), QDate(2026, 3, 2), QDate(2026, 3, 10), QDate(2026, 3, 2)},
    };
    for (const PeriodCase& c : cases) {
        // A fresh state for each row keeps the custom days of one row out of the next.
        DailyIncomeFiltersState f = DailyIncomeFiltersState::initial(c.anchor);
        f.period = c.period;
        f.customFrom = c.customFrom;
        f.customTo = c.customTo;
        EXPECT_EQ(f.from(), c.from) << c.name;
        EXPECT_EQ(f.to(), c.to) << c.name;
    }
}

TEST(DailyIncomePeriodTest, LabelsFollowTheFilterAndTheSummary) {
    // The custom period has two wordings, a short one for the filter and a longer one for the
    // summary, so the two functions are not interchangeable.
    EXPECT_EQ(dailyIncomePeriodFilterLabel(DailyIncomePeriod::custom), QStringLiteral("مخصص"));
    EXPECT_EQ(dailyIncomePeriodLabel(DailyIncomePeriod::custom), QStringLiteral("فترة مخصصة"));
    EXPECT_EQ(dailyIncomePeriodLabel(DailyIncomePeriod::weekly), QStringLiteral("أسبوعي"));
    EXPECT_EQ(dailyIncomeSourceLabel(DailyIncomeSourceType::quickDelivery),
              QStringLiteral("وارد توصيل"));
}

}  // namespace
}  // namespace dovrel
