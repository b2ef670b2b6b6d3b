#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/products/application/catalog_products_controller.h"
#include "features/products/application/product_category_filter_notifier.h"
#include "features/products/application/product_search_query_notifier.h"
#include "features/products/domain/filtered_products.h"

#include <QString>

namespace dovrel {

// The selected branch's products that pass the search text and the category filter; follows
// all three.
class FilteredCatalogProductsController final : public StateController<FilteredProducts> {
public:
    explicit FilteredCatalogProductsController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<CatalogProductsController> products_;
    ProviderWatch<ProductSearchQueryNotifier> query_;
    ProviderWatch<ProductCategoryFilterNotifier> category_;
    bool computed_ = false;
    QString lastQuery_;
    QString lastCategory_;
};

}  // namespace dovrel
