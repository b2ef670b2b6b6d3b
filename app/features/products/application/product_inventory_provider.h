/*
 * Defines the store-scoped provider that builds the stock quantity notifier, handing it the
 * container it reads others through.
 */
#pragma once

#include "core/state/provider.h"
#include "features/products/application/product_inventory_notifier.h"

namespace dovrel {

inline const Provider<ProductInventoryNotifier> productInventoryProvider{
    "productInventoryProvider",
    [](ProviderContainer& c) { return std::make_unique<ProductInventoryNotifier>(c); },
    ProviderScope::Store};

}  // namespace dovrel
