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

}  // namespace dovrel::test
