#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/pos/application/pos_controller.h"
#include "features/products/application/catalog_products_controller.h"
#include "features/products/domain/filtered_products.h"

#include <QString>

namespace dovrel {

// The counter grid's products; follows the selected branch's catalog and the counter's search
// text and category. Cart changes do not filter the catalog again.
class FilteredPosProductsController final : public StateController<FilteredProducts> {
public:
    explicit FilteredPosProductsController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<CatalogProductsController> products_;
    ProviderWatch<PosController> pos_;
    bool computed_ = false;
    BranchProducts lastProducts_;
    QString lastQuery_;
    QString lastCategory_;
};

}  // namespace dovrel
