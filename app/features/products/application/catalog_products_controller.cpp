/*
 * Passes on the product view of whichever branch is selected: a new selection swaps the watch to
 * that branch's controller, and recompute copies the state over when it differs.
 */
#include "features/products/application/catalog_products_controller.h"

#include "features/branches/application/branches_providers.h"
#include "features/products/application/products_providers.h"

namespace dovrel {

CatalogProductsController::CatalogProductsController(ProviderContainer& container)
    : container_(container),
      selected_(container, selectedBranchProvider, this,
                [this](SelectedBranchNotifier& selected) { follow(selected.state()); }) {
    follow(selected_.current().state());
}

void CatalogProductsController::follow(const QString& branchId) {
    // following_ marks the first call, when branch_ watches nothing yet and an id equal to the
    // default branchId_ would otherwise be skipped.
    if (!following_ || branchId != branchId_) {
        following_ = true;
        branchId_ = branchId;
        branch_ = ProviderWatch<CatalogProductsForBranchController>(
            container_, catalogProductsForBranchProvider(branchId), this,
            [this](CatalogProductsForBranchController&) { recompute(); });
    }
    recompute();
}

void CatalogProductsController::recompute() {
    const BranchProducts& next = branch_.current().state();
    if (next != state()) setState(next);
}

}  // namespace dovrel
