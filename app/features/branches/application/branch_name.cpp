/*
 * Looks up branch names and choices through the providers at the moment of the call. The two name
 * functions differ for an id that is not listed: branchNameOf falls back to the current branch's
 * name, while shownBranchName says that the branch is unknown unless the id is the current
 * branch's.
 */
#include "features/branches/application/branch_name.h"

#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_lookup.h"

namespace dovrel {

QString branchNameOf(ProviderContainer& container, const QString& branchId) {
    const std::optional<Branch>& branch = container.read(branchByIdProvider(branchId)).state();
    return branch ? branch->name : container.read(currentBranchProvider).state().name;
}

QString shownBranchName(ProviderContainer& container, const QString& branchId) {
    const std::optional<Branch>& branch = container.read(branchByIdProvider(branchId)).state();
    if (branch) return branch->name;
    // While the store lists no branch, the main branch the screens show stands for the list.
    const Branch& current = container.read(currentBranchProvider).state();
    return current.id == branchId ? current.name : unknownBranchName;
}

QList<std::pair<QString, QString>> branchChoices(ProviderContainer& container) {
    QList<std::pair<QString, QString>> choices;
    // Branches that share an id each get an entry.
    for (const Branch& b : container.read(branchesProvider).state()) choices.append({b.id, b.name});
    return choices;
}

}  // namespace dovrel
