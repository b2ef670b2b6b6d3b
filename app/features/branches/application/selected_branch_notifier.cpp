/*
 * Keeps the selected branch id on a branch that the store lists. The branch list, the session and
 * select() all end in keepListed(), which works out the proper id through listedId() and publishes
 * it when it differs.
 */
#include "features/branches/application/selected_branch_notifier.h"

#include "core/session/auth_session_provider.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_lookup.h"

namespace dovrel {

SelectedBranchNotifier::SelectedBranchNotifier(ProviderContainer& container)
    : StateController(Branch::mainBranchId),
      branches_(container, branchesProvider, this, [this](BranchesController&) { keepListed(); }),
      session_(container, authSessionProvider, this,
               [this](AuthSessionController&) { keepListed(); }) {
    keepListed();
}

void SelectedBranchNotifier::select(const QString& branchId) {
    // A pick ends the fallen-back mode first; keepListed() turns it on again at once if the picked
    // id is not listed.
    fellBack_ = false;
    if (branchId != state()) setState(branchId);
    keepListed();
}

QString SelectedBranchNotifier::listedId() const {
    const std::optional<AuthSession>& session = session_.current().state();
    return listedSelection(branches_.current().state(), state(),
                           session ? session->branchId : QString(), fellBack_);
}

void SelectedBranchNotifier::keepListed() {
    QString listed = listedId();
    if (listed == state()) return;
    // The flag stays set after the move, so a later session whose branch is listed takes the
    // selection along until the next select().
    fellBack_ = true;
    setState(std::move(listed));
}

}  // namespace dovrel
