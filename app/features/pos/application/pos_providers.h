#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/pos/application/filtered_pos_products_controller.h"
#include "features/pos/application/pos_controller.h"

namespace dovrel {

// Derived: follows posControllerProvider and the catalog across a store-scope switch.
inline const Provider<FilteredPosProductsController> filteredPosProductsProvider{
    "filteredPosProductsProvider",
    [](ProviderContainer& c) { return std::make_unique<FilteredPosProductsController>(c); }};

inline const Provider<PosController> posControllerProvider{
    "posControllerProvider",
    [](ProviderContainer& c) { return std::make_unique<PosController>(c); }, ProviderScope::Store};

}  // namespace dovrel
