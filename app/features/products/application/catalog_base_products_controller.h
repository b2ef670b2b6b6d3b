#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/products/application/product_catalog_controller.h"

#include <QList>

namespace dovrel {

// The catalog's products as stored, with their stored stock; follows the catalog.
class CatalogBaseProductsController final : public StateController<QList<Product>> {
public:
    explicit CatalogBaseProductsController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<ProductCatalogController> catalog_;
};

}  // namespace dovrel
