/*
 * Declares the store-scoped provider that builds the work sessions controller, handing it the
 * container it reads its services from.
 */
#pragma once

#include "core/state/provider.h"
#include "features/work_sessions/application/work_sessions_controller.h"

namespace dovrel {

inline const Provider<WorkSessionsController> workSessionsProvider{
    "workSessionsProvider",
    [](ProviderContainer& c) { return std::make_unique<WorkSessionsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
