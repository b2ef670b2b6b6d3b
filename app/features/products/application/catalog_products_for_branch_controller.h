#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/products/application/product_catalog_controller.h"
#include "features/products/application/product_inventory_notifier.h"
#include "features/products/domain/branch_products.h"

#include <QString>

namespace dovrel {

// The catalog as one branch sees it; follows the catalog and the per-branch stock.
class CatalogProductsForBranchController final : public StateController<BranchProducts> {
public:
    CatalogProductsForBranchController(ProviderContainer& container, QString branchId);

private:
    void recompute();

    QString branchId_;
    ProviderWatch<ProductCatalogController> catalog_;
    ProviderWatch<ProductInventoryNotifier> inventory_;
};

}  // namespace dovrel
