/*
 * Declares the store-scoped provider that builds the cash boxes controller from the container
 * passed to it.
 */
#pragma once

#include "core/state/provider.h"
#include "features/cash_boxes/application/cash_boxes_controller.h"

namespace dovrel {

inline const Provider<CashBoxesController> cashBoxesProvider{
    "cashBoxesProvider",
    [](ProviderContainer& c) { return std::make_unique<CashBoxesController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
