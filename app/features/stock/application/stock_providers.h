/*
 * Registers the stock movements controller under store scope, built on the container it uses to
 * reach the database for each call.
 */
#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/stock/application/stock_movements_controller.h"

namespace dovrel {

inline const Provider<StockMovementsController> stockMovementsProvider{
    "stockMovementsProvider",
    [](ProviderContainer& c) { return std::make_unique<StockMovementsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
