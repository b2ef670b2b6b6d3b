#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/products/application/catalog_preload.h"
#include "features/products/application/product_catalog_controller.h"

#include <QList>

namespace dovrel {

// The catalog's categories, "all" first; follows the catalog, once it is whole (the categories
// read with the first page until then).
class CatalogCategoriesController final : public StateController<QList<ProductCategory>> {
public:
    explicit CatalogCategoriesController(ProviderContainer& container);

private:
    void followCatalog();
    void recompute();

    ProviderContainer& container_;
    ProviderWatch<CatalogPreload> preload_;
    bool followingCatalog_ = false;
    ProviderWatch<ProductCatalogController> catalog_;
};

}  // namespace dovrel
