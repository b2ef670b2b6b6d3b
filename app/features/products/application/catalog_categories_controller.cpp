#include "features/products/application/catalog_categories_controller.h"

#include "features/products/application/products_providers.h"

namespace dovrel {

CatalogCategoriesController::CatalogCategoriesController(ProviderContainer& container)
    : container_(container),
      preload_(container, catalogPreloadProvider, this,
               [this](CatalogPreload&) { followCatalog(); }) {
    followCatalog();
}

void CatalogCategoriesController::followCatalog() {
    if (!followingCatalog_ && preload_.current().whole()) {
        followingCatalog_ = true;
        catalog_ = ProviderWatch<ProductCatalogController>(
            container_, productCatalogProvider, this,
            [this](ProductCatalogController&) { recompute(); });
    }
    recompute();
}

void CatalogCategoriesController::recompute() {
    const QList<ProductCategory>& categories = followingCatalog_
                                                   ? catalog_.current().state().categories
                                                   : preload_.current().categories();
    if (categories != state()) setState(categories);
}

}  // namespace dovrel
