/*
 * Publishes the categories of the preload until the whole catalog can be followed, then those of
 * the catalog itself.
 */
#include "features/products/application/catalog_categories_controller.h"

#include "features/products/application/products_providers.h"

namespace dovrel {

CatalogCategoriesController::CatalogCategoriesController(ProviderContainer& container)
    : catalog_(container, catalogPreloadProvider, productCatalogProvider, this,
               [this] { recompute(); }) {
    catalog_.follow();
}

void CatalogCategoriesController::recompute() {
    const QList<ProductCategory>& categories = catalog_.following()
                                                   ? catalog_.current().state().categories
                                                   : catalog_.preload().categories();
    // An equal list is not set again, so catalog changes that leave the categories alone cause no
    // new state.
    if (categories != state()) setState(categories);
}

}  // namespace dovrel
