#pragma once

#include "core/utils/date_time.h"

#include <QDate>
#include <QString>

#include <optional>

namespace dovrel {

// The filters of one report. Only the calendar days of `from` and `to` count; `customerId` is
// the supplier in the purchases report.
struct ReportFiltersState {
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::optional<QString> branchId;
    std::optional<QString> customerId;
    QString query;

    // The search as compared: trimmed and lower-cased; empty does not restrict.
    QString searchText() const { return query.trimmed().toLower(); }

    friend bool operator==(const ReportFiltersState&, const ReportFiltersState&) = default;
};

// The sales and purchases reports start on the 31 days up to the day of `now`: from the day of
// `now` less 30 × 24 hours.
ReportFiltersState lastMonthFilters(TimePoint now);

}  // namespace dovrel
