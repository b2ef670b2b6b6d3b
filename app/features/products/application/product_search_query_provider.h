/*
 * Defines the store-scoped provider of the products screen's search text, which is built without
 * using the container.
 */
#pragma once

#include "core/state/provider.h"
#include "features/products/application/product_search_query_notifier.h"

namespace dovrel {

inline const Provider<ProductSearchQueryNotifier> productSearchQueryProvider{
    "productSearchQueryProvider",
    [](ProviderContainer&) { return std::make_unique<ProductSearchQueryNotifier>(); },
    ProviderScope::Store};

}  // namespace dovrel
