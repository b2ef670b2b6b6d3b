/*
 * Mirrors the open shift of the work sessions controller: the watch's callback and the constructor
 * both run recompute(), which copies the source's current shift into this state.
 */
#include "features/work_sessions/application/active_work_shift_controller.h"

#include "features/work_sessions/application/work_sessions_providers.h"

namespace dovrel {

ActiveWorkShiftController::ActiveWorkShiftController(ProviderContainer& container)
    : shifts_(container, workSessionsProvider, this,
              [this](WorkSessionsController&) { recompute(); }) {
    recompute();
}

void ActiveWorkShiftController::recompute() {
    std::optional<WorkShift> next = shifts_.current().activeShift();
    // An equal shift is not set again.
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
