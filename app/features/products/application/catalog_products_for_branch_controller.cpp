#include "features/products/application/catalog_products_for_branch_controller.h"

#include "features/products/application/products_providers.h"

namespace dovrel {

CatalogProductsForBranchController::CatalogProductsForBranchController(ProviderContainer& container,
                                                                       QString branchId)
    : branchId_(std::move(branchId)),
      catalog_(container, productCatalogProvider, this,
               [this](ProductCatalogController&) { recompute(); }),
      inventory_(container, productInventoryProvider, this,
                 [this](ProductInventoryNotifier&) { recompute(); }) {
    recompute();
}

void CatalogProductsForBranchController::recompute() {
    BranchProducts next(catalog_.current().index(),
                        inventory_.current().state().value(branchId_));
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
