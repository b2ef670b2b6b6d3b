/*
 * Watches the branch list and the selection and sets a BranchMove when a changed list has shifted
 * the selection to another branch. Both watches run the same check, which compares with what it
 * saw last and then remembers the new values.
 */
#include "features/branches/application/branch_move_notice.h"

#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_lookup.h"

namespace dovrel {

namespace {

QStringList idsOf(const QList<Branch>& branches) {
    QStringList ids;
    for (const Branch& b : branches) ids << b.id;
    return ids;
}

}  // namespace

QString BranchMove::notice() const {
    return QStringLiteral("تغيّر فرع العمل من %1 إلى %2 بعد تحديث قائمة فروع المتجر.")
        .arg(fromName, toName);
}

BranchMoveNotice::BranchMoveNotice(ProviderContainer& container)
    : branches_(container, branchesProvider, this, [this](BranchesController&) { check(); }),
      selected_(container, selectedBranchProvider, this,
                [this](SelectedBranchNotifier&) { check(); }) {
    check();
}

void BranchMoveNotice::check() {
    // Whichever of the two is told first, the selection the list now gives is already known.
    const QList<Branch>& branches = branches_.current().state();
    const QString id = selected_.current().listedId();
    const QStringList ids = idsOf(branches);
    const bool builtIn = lastIds_.isEmpty() || lastIds_ == QStringList{Branch::mainBranchId};
    const std::optional<Branch> now = findBranch(branches, id);
    // Both the id and the list must have changed: a user's pick leaves the list's ids equal, and
    // the second watch's call for the same change finds the id already remembered, so one move
    // gives one notice.
    const bool moved = id != lastId_ && ids != lastIds_ && !builtIn && !lastName_.isEmpty() && now;
    const QString from = lastName_;
    lastId_ = id;
    lastName_ = now ? now->name : QString();
    lastIds_ = ids;
    if (moved) setState(BranchMove{from, now->name});
}

}  // namespace dovrel
