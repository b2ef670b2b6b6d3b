/*
 * Defines the store-scoped provider that builds the product catalog controller, handing it the
 * container it reads others through.
 */
#pragma once

#include "core/state/provider.h"
#include "features/products/application/product_catalog_controller.h"

namespace dovrel {

inline const Provider<ProductCatalogController> productCatalogProvider{
    "productCatalogProvider",
    [](ProviderContainer& c) { return std::make_unique<ProductCatalogController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
