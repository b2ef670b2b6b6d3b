/*
 * Declares the store-scoped provider for the shift list's filter, whose controller is built
 * without needing the container.
 */
#pragma once

#include "core/state/provider.h"
#include "features/work_sessions/application/work_shift_filters_controller.h"

namespace dovrel {

inline const Provider<WorkShiftFiltersController> workShiftFiltersProvider{
    "workShiftFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<WorkShiftFiltersController>(); },
    ProviderScope::Store};

}  // namespace dovrel
