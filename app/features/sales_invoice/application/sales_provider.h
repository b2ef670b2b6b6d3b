/*
 * Makes the sales controller through a provider held in the store scope, not the default one.
 */
#pragma once

#include "core/state/provider.h"
#include "features/sales_invoice/application/sales_controller.h"

namespace dovrel {

inline const Provider<SalesController> salesProvider{
    "salesProvider", [](ProviderContainer& c) { return std::make_unique<SalesController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
