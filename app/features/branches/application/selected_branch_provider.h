/*
 * Defines the provider of the selected branch id, in store scope like the branch list it depends
 * on.
 */
#pragma once

#include "core/state/provider.h"
#include "features/branches/application/selected_branch_notifier.h"

namespace dovrel {

inline const Provider<SelectedBranchNotifier> selectedBranchProvider{
    "selectedBranchProvider",
    [](ProviderContainer&) { return std::make_unique<SelectedBranchNotifier>(); },
    ProviderScope::Store};

}  // namespace dovrel
