#include "features/branches/application/branch_name.h"

#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"

namespace dovrel {

QString branchNameOf(ProviderContainer& container, const QString& branchId) {
    const std::optional<Branch>& branch = container.read(branchByIdProvider(branchId)).state();
    return branch ? branch->name : container.read(currentBranchProvider).state().name;
}

QString branchNameOrId(ProviderContainer& container, const QString& branchId) {
    const std::optional<Branch>& branch = container.read(branchByIdProvider(branchId)).state();
    return branch ? branch->name : branchId;
}

}  // namespace dovrel
