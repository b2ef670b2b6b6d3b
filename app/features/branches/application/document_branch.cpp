/*
 * Picks the branch for a new document with one-off reads of the list and the selection, following
 * neither.
 */
#include "features/branches/application/document_branch.h"

#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/domain/branch_lookup.h"

namespace dovrel {

QString documentBranchId(ProviderContainer& container, const QString& preferred) {
    if (!preferred.isEmpty() &&
        findBranch(container.read(branchesProvider).state(), preferred)) {
        return preferred;
    }
    return container.read(selectedBranchProvider).listedId();
}

bool takesDocuments(ProviderContainer& container, const QString& branchId) {
    // With branches a and b listed and a selected, asking for x resolves to a, so x is refused.
    return documentBranchId(container, branchId) == branchId;
}

}  // namespace dovrel
