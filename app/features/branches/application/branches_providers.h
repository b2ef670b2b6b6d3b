#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/branches/application/branch_by_id_controller.h"
#include "features/branches/application/branches_controller.h"
#include "features/branches/application/current_branch_controller.h"
#include "features/branches/application/selected_branch_notifier.h"

#include <QString>

namespace dovrel {

// One provider per branch id, the same one for every call with that id.
const Provider<BranchByIdController>& branchByIdProvider(const QString& id);

inline const Provider<BranchesController> branchesProvider{
    "branchesProvider",
    [](ProviderContainer& c) { return std::make_unique<BranchesController>(c); },
    ProviderScope::Store};

// Not reset by the store-scope switch: it follows the providers it is made from.
inline const Provider<CurrentBranchController> currentBranchProvider{
    "currentBranchProvider",
    [](ProviderContainer& c) { return std::make_unique<CurrentBranchController>(c); }};

inline const Provider<SelectedBranchNotifier> selectedBranchProvider{
    "selectedBranchProvider",
    [](ProviderContainer& c) { return std::make_unique<SelectedBranchNotifier>(c); },
    ProviderScope::Store};

}  // namespace dovrel
