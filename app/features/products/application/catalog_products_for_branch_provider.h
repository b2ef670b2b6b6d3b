#pragma once

#include "core/state/provider.h"
#include "features/products/application/catalog_products_for_branch_controller.h"

#include <QString>

namespace dovrel {

// One provider per branch id, the same one for every call with that id.
const Provider<CatalogProductsForBranchController>& catalogProductsForBranchProvider(
    const QString& branchId);

}  // namespace dovrel
