#include "features/branches/application/selected_branch_notifier.h"

#include "core/session/auth_session_provider.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_lookup.h"

#include <QPointer>

namespace dovrel {

SelectedBranchNotifier::SelectedBranchNotifier(ProviderContainer& container)
    : StateController(Branch::mainBranchId) {
    // The watches hang on a child that goes when this selection is dropped (a store switch): a
    // dropped selection must not build the next store's branch list before anyone asks for it.
    QPointer<QObject> following = new QObject(this);
    branches_ = ProviderWatch<BranchesController>(container, branchesProvider, following,
                                                  [this](BranchesController&) { keepListed(); });
    session_ = ProviderWatch<AuthSessionController>(
        container, authSessionProvider, following, [this](AuthSessionController&) { keepListed(); });
    connect(&container, &ProviderContainer::invalidated, this,
            [following](const QString& name) {
                if (name == selectedBranchProvider.name()) delete following.data();
            });
    keepListed();
}

void SelectedBranchNotifier::select(const QString& branchId) {
    if (branchId != state()) setState(branchId);
    keepListed();
}

void SelectedBranchNotifier::keepListed() {
    const std::optional<AuthSession>& session = session_.current().state();
    QString listed = listedSelection(branches_.current().state(), state(),
                                     session ? session->branchId : QString());
    if (listed != state()) setState(std::move(listed));
}

}  // namespace dovrel
