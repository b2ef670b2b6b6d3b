#include "features/branches/application/selected_branch_notifier.h"

#include "core/session/auth_session_provider.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_lookup.h"

namespace dovrel {

SelectedBranchNotifier::SelectedBranchNotifier(ProviderContainer& container)
    : StateController(Branch::mainBranchId),
      branches_(container, branchesProvider, this,
                [this](BranchesController&) { keepListed(true); }),
      session_(container, authSessionProvider, this,
               [this](AuthSessionController&) { keepListed(false); }) {
    keepListed(false);
}

QString SelectedBranchNotifier::Move::notice() const {
    return QStringLiteral("تغيّر فرع العمل من %1 إلى %2 بعد تحديث قائمة فروع المتجر.")
        .arg(fromName, toName);
}

void SelectedBranchNotifier::select(const QString& branchId) {
    fellBack_ = false;
    move_.reset();
    if (branchId != state()) {
        shownName_ = listedName(branchId);
        setState(branchId);
    }
    keepListed(false);
}

QString SelectedBranchNotifier::listedName(const QString& id) const {
    const std::optional<Branch> branch = findBranch(branches_.current().state(), id);
    return branch ? branch->name : QString();
}

QString SelectedBranchNotifier::listedId() const {
    const std::optional<AuthSession>& session = session_.current().state();
    return listedSelection(branches_.current().state(), state(),
                           session ? session->branchId : QString(), fellBack_);
}

void SelectedBranchNotifier::keepListed(bool listChanged) {
    const QList<Branch>& branches = branches_.current().state();
    const QString fromName = shownName_;
    const bool fromBuiltIn = builtInList_ && state() == Branch::mainBranchId;
    QString listed = listedId();
    shownName_ = listedName(listed);
    builtInList_ = branches.isEmpty() ||
                   (branches.size() == 1 && branches.first().id == Branch::mainBranchId);
    if (listed == state()) return;
    fellBack_ = true;
    // Leaving the built-in main branch for the store's own list moves no work the user did.
    move_.reset();
    if (listChanged && !fromName.isEmpty() && !fromBuiltIn && !shownName_.isEmpty()) {
        move_ = Move{fromName, shownName_};
    }
    setState(std::move(listed));
}

}  // namespace dovrel
