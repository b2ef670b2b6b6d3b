/*
 * Declares the store-scoped provider that builds the selected cash box controller from the
 * container passed to it.
 */
#pragma once

#include "core/state/provider.h"
#include "features/cash_boxes/application/selected_cash_box_controller.h"

namespace dovrel {

inline const Provider<SelectedCashBoxController> selectedCashBoxProvider{
    "selectedCashBoxProvider",
    [](ProviderContainer& c) { return std::make_unique<SelectedCashBoxController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
