/*
 * Defines the provider that builds the controller for the searched and filtered products from the
 * container it is given.
 */
#pragma once

#include "core/state/provider.h"
#include "features/products/application/filtered_catalog_products_controller.h"

namespace dovrel {

inline const Provider<FilteredCatalogProductsController> filteredCatalogProductsProvider{
    "filteredCatalogProductsProvider",
    [](ProviderContainer& c) { return std::make_unique<FilteredCatalogProductsController>(c); }};

}  // namespace dovrel
