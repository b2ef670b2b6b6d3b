#include "features/products/application/filtered_catalog_products_controller.h"

#include "features/products/application/products_providers.h"

namespace dovrel {

FilteredCatalogProductsController::FilteredCatalogProductsController(ProviderContainer& container)
    : products_(container, catalogProductsProvider, this,
                [this](CatalogProductsController&) { recompute(); }),
      query_(container, productSearchQueryProvider, this,
             [this](ProductSearchQueryNotifier&) { recompute(); }),
      category_(container, productCategoryFilterProvider, this,
                [this](ProductCategoryFilterNotifier&) { recompute(); }) {
    recompute();
}

void FilteredCatalogProductsController::recompute() {
    FilteredProducts next = filterProducts(products_.current().state(), query_.current().state(),
                                           category_.current().state());
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
