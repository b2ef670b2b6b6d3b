/*
 * Recomputes the current branch from the branch list and the selected id whenever either changes.
 */
#include "features/branches/application/current_branch_controller.h"

#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_lookup.h"

namespace dovrel {

CurrentBranchController::CurrentBranchController(ProviderContainer& container)
    : branches_(container, branchesProvider, this, [this](BranchesController&) { recompute(); }),
      selected_(container, selectedBranchProvider, this,
                [this](SelectedBranchNotifier&) { recompute(); }) {
    // Both watches must exist by now, since recompute() reads them both.
    recompute();
}

void CurrentBranchController::recompute() {
    Branch next = currentBranchOf(branches_.current().state(), selected_.current().state());
    // Whole branches are compared, so a renamed current branch is published too, though its id is
    // the same.
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
