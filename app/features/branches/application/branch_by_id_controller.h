#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/branches/application/branches_controller.h"

#include <optional>

namespace dovrel {

// The first branch with one id, or none; follows the branch list.
class BranchByIdController final : public StateController<std::optional<Branch>> {
public:
    BranchByIdController(ProviderContainer& container, QString id);

private:
    void recompute();

    QString id_;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
