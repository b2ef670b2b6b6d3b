/*
 * Keeps the branch of one id as its state by looking it up again each time the watched branch list
 * changes.
 */
#include "features/branches/application/branch_by_id_controller.h"

#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_lookup.h"

namespace dovrel {

BranchByIdController::BranchByIdController(ProviderContainer& container, QString id)
    : StateController(std::nullopt),
      id_(std::move(id)),
      branches_(container, branchesProvider, this, [this](BranchesController&) { recompute(); }) {
    recompute();
}

void BranchByIdController::recompute() {
    std::optional<Branch> next = findBranch(branches_.current().state(), id_);
    // A list change that leaves this branch equal sets no state.
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
