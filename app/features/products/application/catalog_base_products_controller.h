#pragma once

#include "core/state/provider_watch.h"
#include "core/state/controller.h"
#include "features/products/application/product_catalog_controller.h"

#include <QList>

namespace dovrel {

// The catalog's products as stored, with their stored stock; follows the catalog. Reads the
// catalog's own list: a copy held here would be copied again by every edit.
class CatalogBaseProductsController final : public Controller {
public:
    explicit CatalogBaseProductsController(ProviderContainer& container);

    const QList<Product>& state() const { return catalog_.current().state().products; }

private:
    ProviderWatch<ProductCatalogController> catalog_;
};

}  // namespace dovrel
