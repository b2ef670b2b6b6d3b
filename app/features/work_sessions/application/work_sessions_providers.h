/*
 * Gathers the feature's providers behind one include: the session and filter controllers are tied
 * to the store scope, while the active shift is derived from the sessions.
 */
#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/work_sessions/application/active_work_shift_controller.h"
#include "features/work_sessions/application/work_sessions_controller.h"
#include "features/work_sessions/application/work_shift_filters_controller.h"

namespace dovrel {

// Derived: follows workSessionsProvider across a store-scope switch.
inline const Provider<ActiveWorkShiftController> activeWorkShiftProvider{
    "activeWorkShiftProvider",
    [](ProviderContainer& c) { return std::make_unique<ActiveWorkShiftController>(c); }};

// The container is passed on because the controller looks up the database, current user and audit
// log through it.
inline const Provider<WorkSessionsController> workSessionsProvider{
    "workSessionsProvider",
    [](ProviderContainer& c) { return std::make_unique<WorkSessionsController>(c); },
    ProviderScope::Store};

// The filter state depends on no other provider, so the container goes unused.
inline const Provider<WorkShiftFiltersController> workShiftFiltersProvider{
    "workShiftFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<WorkShiftFiltersController>(); },
    ProviderScope::Store};

}  // namespace dovrel
