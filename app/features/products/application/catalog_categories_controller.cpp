#include "features/products/application/catalog_categories_controller.h"

#include "features/products/application/products_providers.h"

namespace dovrel {

CatalogCategoriesController::CatalogCategoriesController(ProviderContainer& container)
    : catalog_(container, productCatalogProvider, this,
               [this](ProductCatalogController&) { recompute(); }) {
    recompute();
}

void CatalogCategoriesController::recompute() {
    const QList<ProductCategory>& categories = catalog_.current().state().categories;
    if (categories != state()) setState(categories);
}

}  // namespace dovrel
