/*
 * Defines the provider of the mock catalog repository, which is built without using the container.
 */
#pragma once

#include "core/state/provider.h"
#include "features/products/data/mock_catalog_repository.h"

namespace dovrel {

inline const Provider<MockCatalogRepository> catalogRepositoryProvider{
    "catalogRepositoryProvider",
    [](ProviderContainer&) { return std::make_unique<MockCatalogRepository>(); }};

}  // namespace dovrel
