#pragma once

#include "core/utils/date_time.h"
#include "features/work_sessions/domain/work_shift.h"
#include "features/work_sessions/domain/work_shift_filters_state.h"

#include <QList>

#include <cstdint>
#include <optional>

namespace dovrel {

class LocalDatabaseService;

// A page of the shifts list, newest first, and where the next one starts: below the seq of
// the last shift taken.
struct WorkShiftPage {
    QList<WorkShift> shifts{};
    std::optional<std::int64_t> nextBelow{};  // none: nothing more
};

// The figures over every stored shift, whatever the filter.
struct WorkShiftFigures {
    std::int64_t count = 0;
    std::int64_t open = 0;
    double totalSales = 0;

    friend bool operator==(const WorkShiftFigures&, const WorkShiftFigures&) = default;
};

// Up to limit shifts that pass the filter, from below the given seq (from the newest when
// none). Rows that cannot be read are skipped. Nothing without an open store.
WorkShiftPage readWorkShiftPage(LocalDatabaseService& db, const WorkShiftFiltersState& filters,
                                std::optional<std::int64_t> below, int limit, TimePoint readTime);
WorkShiftFigures readWorkShiftFigures(LocalDatabaseService& db);

}  // namespace dovrel
