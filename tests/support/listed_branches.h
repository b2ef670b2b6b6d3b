#pragma once

#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_seeds.h"

namespace dovrel::test {

// A real store lists the main branch alone until it has others. A shop of several branches
// lists those its users, cash boxes and stock name (the built-in ones: main, mansour, karada,
// zayouna), so that documents may be written on them.
inline void listShopBranches(ProviderContainer& container) {
    container.read(branchesProvider).replaceAll(seedBranches());
}

// A store as the server leaves it: its one branch is "branch-1", not the built-in main branch.
inline void listServerBranch(ProviderContainer& container) {
    Branch branch;
    branch.id = QStringLiteral("branch-1");
    branch.name = QStringLiteral("الفرع الرئيسي");
    container.read(branchesProvider).replaceAll({branch});
}

// Documents of a branch the server's list has dropped since: `write` runs while the store
// lists the branch too, then the list is back as it was, as the next download leaves it.
template <typename Write>
void writeOnADroppedBranch(ProviderContainer& container, const QString& branchId, Write write) {
    BranchesController& branches = container.read(branchesProvider);
    const QList<Branch> listed = branches.state();
    Branch dropped;
    dropped.id = branchId;
    dropped.name = QStringLiteral("فرع مغلق");
    branches.replaceAll(QList<Branch>(listed) << dropped);
    write();
    branches.replaceAll(listed);
}

}  // namespace dovrel::test
