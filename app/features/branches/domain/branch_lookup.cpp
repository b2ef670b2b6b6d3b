/*
 * Finds branches in a list by id and settles what stands in when the id is not there.
 */
#include "features/branches/domain/branch_lookup.h"

#include "features/branches/domain/branch_seeds.h"

namespace dovrel {

std::optional<Branch> findBranch(const QList<Branch>& branches, const QString& id) {
    for (const Branch& b : branches) {
        if (b.id == id) return b;
    }
    return std::nullopt;
}

QString shownBranchName(const QList<Branch>& branches, const QString& id) {
    const std::optional<Branch> branch = findBranch(branches, id);
    return branch ? branch->name : unknownBranchName;
}

Branch currentBranchOf(const QList<Branch>& branches, const QString& selectedId) {
    if (branches.isEmpty()) return mainBranch();
    // branches.first() is evaluated even when the id is found, so the empty list has to be handled
    // before this line.
    return findBranch(branches, selectedId).value_or(branches.first());
}

// With a and b listed and x selected, a user of b gets b and a user without a branch gets a. If a
// was such a fallback and b's user signs in, the result is b; had the user picked a, it stays a.
QString listedSelection(const QList<Branch>& branches, const QString& selectedId,
                        const QString& userBranchId, bool fellBack) {
    const bool userListed = !userBranchId.isEmpty() && findBranch(branches, userBranchId);
    if (fellBack && userListed) return userBranchId;
    if (findBranch(branches, selectedId)) return selectedId;
    if (userListed) return userBranchId;
    return currentBranchOf(branches, selectedId).id;
}

}  // namespace dovrel
