#include "features/branches/domain/branch_lookup.h"

#include "features/branches/domain/branch_seeds.h"

namespace dovrel {

std::optional<Branch> findBranch(const QList<Branch>& branches, const QString& id) {
    for (const Branch& b : branches) {
        if (b.id == id) return b;
    }
    return std::nullopt;
}

Branch currentBranchOf(const QList<Branch>& branches, const QString& selectedId) {
    if (branches.isEmpty()) return mainBranch();
    return findBranch(branches, selectedId).value_or(branches.first());
}

}  // namespace dovrel
