#pragma once

#include "core/state/provider.h"
#include "features/branches/application/current_branch_controller.h"

namespace dovrel {

// Not reset by the store-scope switch: it follows the providers it is made from.
inline const Provider<CurrentBranchController> currentBranchProvider{
    "currentBranchProvider",
    [](ProviderContainer& c) { return std::make_unique<CurrentBranchController>(c); }};

}  // namespace dovrel
