#pragma once

#include "core/state/state_controller.h"
#include "features/work_sessions/domain/work_shift_filters_state.h"

namespace dovrel {

// The shifts screen's filter; the screen replaces it whole.
class WorkShiftFiltersController final : public StateController<WorkShiftFiltersState> {
public:
    using StateController::setState;
};

}  // namespace dovrel
