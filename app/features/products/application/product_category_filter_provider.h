/*
 * Defines the store-scoped provider of the products screen's category filter, which is built
 * without using the container.
 */
#pragma once

#include "core/state/provider.h"
#include "features/products/application/product_category_filter_notifier.h"

namespace dovrel {

inline const Provider<ProductCategoryFilterNotifier> productCategoryFilterProvider{
    "productCategoryFilterProvider",
    [](ProviderContainer&) { return std::make_unique<ProductCategoryFilterNotifier>(); },
    ProviderScope::Store};

}  // namespace dovrel
