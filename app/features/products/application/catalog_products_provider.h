/*
 * Defines the provider that builds the controller for the selected branch's products from the
 * container it is given.
 */
#pragma once

#include "core/state/provider.h"
#include "features/products/application/catalog_products_controller.h"

namespace dovrel {

inline const Provider<CatalogProductsController> catalogProductsProvider{
    "catalogProductsProvider",
    [](ProviderContainer& c) { return std::make_unique<CatalogProductsController>(c); }};

}  // namespace dovrel
