/*
 * Ties the controllers, notifiers and repository of the products feature to the factories a
 * container builds them with. Those given ProviderScope::Store belong to the open store; the
 * others name no scope. The factories that pass the container on let their objects reach one
 * another: the inventory notifier takes quantities from the preload and seeds from the repository,
 * and the import runner publishes into the catalog.
 */
#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/products/application/catalog_base_products_controller.h"
#include "features/products/application/catalog_categories_controller.h"
#include "features/products/application/catalog_products_controller.h"
#include "features/products/application/catalog_products_for_branch_controller.h"
#include "features/products/application/catalog_preload.h"
#include "features/products/application/product_catalog_controller.h"
#include "features/products/application/product_category_filter_notifier.h"
#include "features/products/application/product_import_runner.h"
#include "features/products/application/product_inventory_notifier.h"
#include "features/products/application/product_search_query_notifier.h"
#include "features/products/data/mock_catalog_repository.h"

#include <QString>

namespace dovrel {

// Not reset by the store-scope switch: it follows the catalog.
inline const Provider<CatalogBaseProductsController> catalogBaseProductsProvider{
    "catalogBaseProductsProvider",
    [](ProviderContainer& c) { return std::make_unique<CatalogBaseProductsController>(c); }};

inline const Provider<CatalogCategoriesController> catalogCategoriesProvider{
    "catalogCategoriesProvider",
    [](ProviderContainer& c) { return std::make_unique<CatalogCategoriesController>(c); }};

// One provider per branch id, the same one for every call with that id.
const Provider<CatalogProductsForBranchController>& catalogProductsForBranchProvider(
    const QString& branchId);

inline const Provider<CatalogProductsController> catalogProductsProvider{
    "catalogProductsProvider",
    [](ProviderContainer& c) { return std::make_unique<CatalogProductsController>(c); }};

// Its branch quantities are taken by the inventory notifier, which reads the store itself if no
// preload exists.
inline const Provider<CatalogPreload> catalogPreloadProvider{
    "catalogPreloadProvider",
    [](ProviderContainer& c) { return std::make_unique<CatalogPreload>(c); },
    ProviderScope::Store};

inline const Provider<MockCatalogRepository> catalogRepositoryProvider{
    "catalogRepositoryProvider",
    [](ProviderContainer&) { return std::make_unique<MockCatalogRepository>(); }};

// The import runner invalidates this when a committed import cannot be published, so read it anew
// after an import and do not keep a reference.
inline const Provider<ProductCatalogController> productCatalogProvider{
    "productCatalogProvider",
    [](ProviderContainer& c) { return std::make_unique<ProductCatalogController>(c); },
    ProviderScope::Store};

// A newly built filter starts at "all", so a category chosen in one store is not carried into the
// next.
inline const Provider<ProductCategoryFilterNotifier> productCategoryFilterProvider{
    "productCategoryFilterProvider",
    [](ProviderContainer&) { return std::make_unique<ProductCategoryFilterNotifier>(); },
    ProviderScope::Store};

// Kept apart from the catalog, so that invalidating the catalog leaves a running import alone.
// Destroying the runner waits for its worker.
inline const Provider<ProductImportRunner> productImportRunnerProvider{
    "productImportRunnerProvider",
    [](ProviderContainer& c) { return std::make_unique<ProductImportRunner>(c); },
    ProviderScope::Store};

// Invalidating it drops quantities changed in memory only; the next build restores the stored
// ones.
inline const Provider<ProductInventoryNotifier> productInventoryProvider{
    "productInventoryProvider",
    [](ProviderContainer& c) { return std::make_unique<ProductInventoryNotifier>(c); },
    ProviderScope::Store};

inline const Provider<ProductSearchQueryNotifier> productSearchQueryProvider{
    "productSearchQueryProvider",
    [](ProviderContainer&) { return std::make_unique<ProductSearchQueryNotifier>(); },
    ProviderScope::Store};

}  // namespace dovrel
