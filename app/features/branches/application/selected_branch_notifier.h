#pragma once

#include "core/session/auth_session_controller.h"
#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/branches/application/branches_controller.h"

#include <QString>

namespace dovrel {

class ProviderContainer;

// The id of the branch that new documents go to. Never stored: every build starts at the main
// branch. Whenever the list lacks it (a store whose branches came from the server, a deleted or
// replaced branch) it moves to the signed-in user's branch when listed, else to the branch the
// screens show, so that no new document names a branch the store does not have.
class SelectedBranchNotifier final : public StateController<QString> {
public:
    explicit SelectedBranchNotifier(ProviderContainer& container);

    // The branches screen's choice.
    void select(const QString& branchId);

private:
    void keepListed();

    ProviderWatch<BranchesController> branches_;
    ProviderWatch<AuthSessionController> session_;
};

}  // namespace dovrel
