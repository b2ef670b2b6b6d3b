#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/branches/application/branches_controller.h"
#include "features/branches/application/selected_branch_notifier.h"

namespace dovrel {

// The selected branch, else the first branch, else the main branch; follows both inputs, also
// across the store-scope switch.
class CurrentBranchController final : public StateController<Branch> {
public:
    explicit CurrentBranchController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<BranchesController> branches_;
    ProviderWatch<SelectedBranchNotifier> selected_;
};

}  // namespace dovrel
