#include "features/pos/application/filtered_pos_products_controller.h"

#include "features/pos/application/pos_controller_provider.h"
#include "features/pos/domain/pos_product_filter.h"
#include "features/products/application/catalog_products_provider.h"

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
    computed_ = true;
    lastProducts_ = products;
    lastQuery_ = pos.searchQuery;
    lastCategory_ = pos.selectedCategoryId;
    FilteredProducts next = filterPosProducts(products, pos.searchQuery, pos.selectedCategoryId);
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
