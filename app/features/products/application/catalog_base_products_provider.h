#pragma once

#include "core/state/provider.h"
#include "features/products/application/catalog_base_products_controller.h"

namespace dovrel {

// Not reset by the store-scope switch: it follows the catalog.
inline const Provider<CatalogBaseProductsController> catalogBaseProductsProvider{
    "catalogBaseProductsProvider",
    [](ProviderContainer& c) { return std::make_unique<CatalogBaseProductsController>(c); }};

}  // namespace dovrel
