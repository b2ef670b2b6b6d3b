/*
 * Declares the shared provider that builds the categories controller; being inline, it is one
 * object across all including files.
 */
#pragma once

#include "core/state/provider.h"
#include "features/products/application/catalog_categories_controller.h"

namespace dovrel {

inline const Provider<CatalogCategoriesController> catalogCategoriesProvider{
    "catalogCategoriesProvider",
    [](ProviderContainer& c) { return std::make_unique<CatalogCategoriesController>(c); }};

}  // namespace dovrel
