/*
 * Defines the store-scoped provider that builds a BranchesController from the container it is read
 * through.
 */
#pragma once

#include "core/state/provider.h"
#include "features/branches/application/branches_controller.h"

namespace dovrel {

inline const Provider<BranchesController> branchesProvider{
    "branchesProvider",
    [](ProviderContainer& c) { return std::make_unique<BranchesController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
