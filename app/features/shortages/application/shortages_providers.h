/*
 * Says how each store gets its shortage controllers: a provider's function builds one from the
 * container, and the Store scope ties it to the open store.
 */
#pragma once

#include "core/state/provider.h"
#include "features/shortages/application/shortage_filters_controller.h"
#include "features/shortages/application/shortage_report_controller.h"
#include "features/shortages/application/shortages_controller.h"

namespace dovrel {

// A forward declaration is enough for the extern provider below; its definition calls make_unique,
// which needs the whole class, and so stands in a source file.
class ShortageViewsController;

inline const Provider<ShortagesController> shortagesProvider{
    "shortagesProvider",
    [](ProviderContainer& c) { return std::make_unique<ShortagesController>(c); },
    ProviderScope::Store};

// Filters and period start afresh for every store.
inline const Provider<ShortageFiltersController> shortageFiltersProvider{
    "shortageFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<ShortageFiltersController>(); },
    ProviderScope::Store};

inline const Provider<ShortageReportController> shortageReportStateProvider{
    "shortageReportStateProvider",
    [](ProviderContainer&) { return std::make_unique<ShortageReportController>(); },
    ProviderScope::Store};

// The filtered list and the report summary.
extern const Provider<ShortageViewsController> shortageViewsProvider;

}  // namespace dovrel
