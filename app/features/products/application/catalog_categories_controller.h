#pragma once

#include "core/state/state_controller.h"
#include "features/products/application/product_catalog_controller.h"
#include "features/products/application/whole_catalog_watch.h"

#include <QList>

namespace dovrel {

// The catalog's categories, "all" first; follows the catalog, once it is whole (the categories
// read with the counter's first page until then).
class CatalogCategoriesController final : public StateController<QList<ProductCategory>> {
public:
    explicit CatalogCategoriesController(ProviderContainer& container);

private:
    void recompute();

    WholeCatalogWatch<ProductCatalogController> catalog_;
};

}  // namespace dovrel
