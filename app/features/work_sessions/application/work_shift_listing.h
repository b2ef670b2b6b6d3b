#pragma once

#include "features/work_sessions/data/work_shift_pages.h"

namespace dovrel {

class ProviderContainer;

// The stored shifts as the work sessions screen reads them, a page at a time. A store that
// cannot be read gives nothing (logged).
WorkShiftPage workShiftPage(ProviderContainer& container, const WorkShiftFiltersState& filters,
                            std::optional<std::int64_t> below, int limit);
WorkShiftFigures workShiftFigures(ProviderContainer& container);

}  // namespace dovrel
