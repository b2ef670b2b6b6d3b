/*
 * Combines the selected branch's products, the search text and the category filter into one
 * filtered list, computed again whenever one of the three changes. When the catalog and both
 * filters are the same as last time, the rows already found are reused with the new quantities.
 */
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
    const BranchProducts& products = products_.current().state();
    const QString& query = query_.current().state();
    const QString& category = category_.current().state();
    // New quantities alone (a sale) keep the rows: what passes does not depend on them.
    const bool sameRows = computed_ && products.sameCatalog(state().products()) &&
                          query == lastQuery_ && category == lastCategory_;
    FilteredProducts next = sameRows ? state().withProducts(products)
                                     : filterProducts(products, query, category);
    // Remembered even when the state is not set below, as the next call compares with the inputs
    // last used; computed_ keeps the first call from reusing a state that was never filtered.
    computed_ = true;
    lastQuery_ = query;
    lastCategory_ = category;
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
