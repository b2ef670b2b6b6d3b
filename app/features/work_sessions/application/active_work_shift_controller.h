#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/work_sessions/application/work_sessions_controller.h"

#include <optional>

namespace dovrel {

// The open shift, or none; follows the shift list. Without it no sale is saved.
class ActiveWorkShiftController final : public StateController<std::optional<WorkShift>> {
public:
    explicit ActiveWorkShiftController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<WorkSessionsController> shifts_;
};

}  // namespace dovrel
