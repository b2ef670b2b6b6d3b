#pragma once

#include "core/session/auth_session_controller.h"
#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/branches/application/branches_controller.h"

#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;

// The id of the branch that new documents go to. Never stored: every build starts at the main
// branch. Whenever the list lacks it (a store whose branches came from the server, a deleted or
// replaced branch) it moves to the signed-in user's branch when listed, else to the branch the
// screens show, so that no new document names a branch the store does not have. A selection
// that moved so (not the user's pick) goes to the user's branch as soon as the list has it.
class SelectedBranchNotifier final : public StateController<QString> {
public:
    // A move the branch list made (a download that lost the branch, or brought back the user's):
    // the branch the screens worked on and the one they work on now, by name.
    struct Move {
        QString fromName;
        QString toName;
        // What the user is told, once, wherever he is.
        QString notice() const;
    };

    explicit SelectedBranchNotifier(ProviderContainer& container);

    // The branches screen's choice.
    void select(const QString& branchId);

    // The id the selection takes for the branch list and session as they are now; the same as
    // the state except while the change of one of them is still being told.
    QString listedId() const;

    // The move the last change of the selection was, when a change of the branch list made it;
    // none for the user's pick or a sign-in.
    const std::optional<Move>& move() const { return move_; }

private:
    void keepListed(bool listChanged);
    QString listedName(const QString& id) const;

    bool fellBack_ = false;
    std::optional<Move> move_;
    // The name the selection had in the list it was last kept against, and whether that list
    // was only the built-in main branch a store shows before it has branches of its own.
    QString shownName_;
    bool builtInList_ = true;

    ProviderWatch<BranchesController> branches_;
    ProviderWatch<AuthSessionController> session_;
};

}  // namespace dovrel
