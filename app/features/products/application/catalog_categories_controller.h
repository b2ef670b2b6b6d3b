#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/products/application/product_catalog_controller.h"

#include <QList>

namespace dovrel {

// The catalog's categories, "all" first; follows the catalog.
class CatalogCategoriesController final : public StateController<QList<ProductCategory>> {
public:
    explicit CatalogCategoriesController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<ProductCatalogController> catalog_;
};

}  // namespace dovrel
