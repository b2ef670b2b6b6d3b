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
// screens show, so that no new document names a branch the store does not have. A selection
// that moved so (not the user's pick) goes to the user's branch as soon as the list has it.
class SelectedBranchNotifier final : public StateController<QString> {
public:
    explicit SelectedBranchNotifier(ProviderContainer& container);

    // The branches screen's choice.
    void select(const QString& branchId);

    // The id the selection takes for the branch list and session as they are now; the same as
    // the state except while the change of one of them is still being told.
    QString listedId() const;

private:
    void keepListed();

    bool fellBack_ = false;

    ProviderWatch<BranchesController> branches_;
    ProviderWatch<AuthSessionController> session_;
};

}  // namespace dovrel
