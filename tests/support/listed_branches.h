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

}  // namespace dovrel::test
