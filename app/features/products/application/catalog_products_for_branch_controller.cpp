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
    // Over the live quantities: a copy of the branch's table would be copied again by the
    // next sale's write.
    const ProductInventoryNotifier& inventory = inventory_.current();
    BranchProducts next(catalog_.current().index(), inventory.liveStock(), branchId_,
                        inventory.version());
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
