#pragma once

#include "core/state/provider.h"
#include "features/pos/application/filtered_pos_products_controller.h"

namespace dovrel {

// Derived: follows posControllerProvider and the catalog across a store-scope switch.
inline const Provider<FilteredPosProductsController> filteredPosProductsProvider{
    "filteredPosProductsProvider",
    [](ProviderContainer& c) { return std::make_unique<FilteredPosProductsController>(c); }};

}  // namespace dovrel
