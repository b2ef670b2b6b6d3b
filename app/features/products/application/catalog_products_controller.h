#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/branches/application/selected_branch_notifier.h"
#include "features/products/application/catalog_products_for_branch_controller.h"

namespace dovrel {

// The catalog as the selected branch sees it; follows the selection and that branch's view.
class CatalogProductsController final : public StateController<BranchProducts> {
public:
    explicit CatalogProductsController(ProviderContainer& container);

private:
    void follow(const QString& branchId);
    void recompute();

    ProviderContainer& container_;
    QString branchId_;
    bool following_ = false;
    ProviderWatch<CatalogProductsForBranchController> branch_;
    ProviderWatch<SelectedBranchNotifier> selected_;
};

}  // namespace dovrel
