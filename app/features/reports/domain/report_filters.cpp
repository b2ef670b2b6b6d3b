/*
 * Derives both filter days from one converted time: 15 May at 10:00 gives 15 April to 15 May.
 */
#include "features/reports/domain/report_filters.h"

#include <QDateTime>

namespace dovrel {

ReportFiltersState lastMonthFilters(TimePoint now) {
    const QDateTime local = toQDateTime(now);
    ReportFiltersState filters;
    filters.from = local.addSecs(-30LL * 24 * 60 * 60).date();
    filters.to = local.date();
    return filters;
}

}  // namespace dovrel
