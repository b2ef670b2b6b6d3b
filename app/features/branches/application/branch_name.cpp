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

QList<std::pair<QString, QString>> branchChoices(ProviderContainer& container) {
    QList<std::pair<QString, QString>> choices;
    for (const Branch& b : container.read(branchesProvider).state()) choices.append({b.id, b.name});
    return choices;
}

}  // namespace dovrel
