/*
 * Passes each catalog change on as its own changed signal, while the list is read straight from
 * the watched catalog.
 */
#include "features/products/application/catalog_base_products_controller.h"

#include "features/products/application/products_providers.h"

namespace dovrel {

CatalogBaseProductsController::CatalogBaseProductsController(ProviderContainer& container)
    : catalog_(container, productCatalogProvider, this,
               [this](ProductCatalogController&) { Q_EMIT changed(); }) {}

}  // namespace dovrel
