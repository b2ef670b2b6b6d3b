#pragma once

#include "core/state/value_controller.h"
#include "features/work_sessions/domain/work_shift_filters_state.h"

namespace dovrel {

// The shifts screen's filter; the screen replaces it whole.
using WorkShiftFiltersController = ValueController<WorkShiftFiltersState>;

}  // namespace dovrel
