#pragma once

#include "core/state/provider.h"
#include "features/work_sessions/application/active_work_shift_controller.h"

namespace dovrel {

// Derived: follows workSessionsProvider across a store-scope switch.
inline const Provider<ActiveWorkShiftController> activeWorkShiftProvider{
    "activeWorkShiftProvider",
    [](ProviderContainer& c) { return std::make_unique<ActiveWorkShiftController>(c); }};

}  // namespace dovrel
