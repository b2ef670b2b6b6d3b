#include "features/products/application/catalog_base_products_controller.h"

#include "features/products/application/products_providers.h"

namespace dovrel {

CatalogBaseProductsController::CatalogBaseProductsController(ProviderContainer& container)
    : catalog_(container, productCatalogProvider, this,
               [this](ProductCatalogController&) { recompute(); }) {
    recompute();
}

void CatalogBaseProductsController::recompute() {
    const QList<Product>& products = catalog_.current().state().products;
    if (products != state()) setState(products);
}

}  // namespace dovrel
