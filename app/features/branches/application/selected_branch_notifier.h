#pragma once

#include "core/state/state_controller.h"
#include "features/branches/domain/branch.h"

#include <QString>

namespace dovrel {

// The id of the branch that new documents go to. Never stored: every build starts at the main
// branch. Not checked against the list, so it may name a branch that is gone.
class SelectedBranchNotifier final : public StateController<QString> {
public:
    SelectedBranchNotifier() : StateController(Branch::mainBranchId) {}

    void select(const QString& branchId) { setState(branchId); }
};

}  // namespace dovrel
