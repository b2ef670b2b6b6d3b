#include "features/pos/application/filtered_pos_products_controller.h"

#include "features/pos/application/pos_providers.h"
#include "features/pos/domain/pos_product_filter.h"
#include "features/products/application/products_providers.h"

namespace dovrel {

FilteredPosProductsController::FilteredPosProductsController(ProviderContainer& container)
    : products_(container, catalogProductsProvider, this,
                [this](CatalogProductsController&) { recompute(); }),
      pos_(container, posControllerProvider, this, [this](PosController&) { recompute(); }) {
    recompute();
}

void FilteredPosProductsController::recompute() {
    const BranchProducts& products = products_.current().state();
    const PosState& pos = pos_.current().state();
    if (computed_ && products == lastProducts_ && pos.searchQuery == lastQuery_ &&
        pos.selectedCategoryId == lastCategory_) {
        return;
    }
    // What passes depends on the catalog, the search and the category, not on
    // quantities.
    const bool sameCatalog = computed_ && &products.catalog() == &lastProducts_.catalog() &&
                             pos.selectedCategoryId == lastCategory_;
    FilteredProducts next;
    if (sameCatalog && pos.searchQuery == lastQuery_) {
        next = state().withProducts(products);
    } else if (sameCatalog && narrowsPosQuery(lastQuery_, pos.searchQuery)) {
        next = narrowPosProducts(state().withProducts(products), pos.searchQuery);
    } else {
        next = filterPosProducts(products, pos.searchQuery, pos.selectedCategoryId);
    }
    computed_ = true;
    lastProducts_ = products;
    lastQuery_ = pos.searchQuery;
    lastCategory_ = pos.selectedCategoryId;
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
