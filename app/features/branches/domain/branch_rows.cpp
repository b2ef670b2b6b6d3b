/*
 * Builds the lines and totals of the branches table from data the caller has already loaded, and
 * decides whether a line may be deleted.
 */
#include "features/branches/domain/branch_rows.h"

#include <algorithm>

namespace dovrel {

QList<BranchRow> branchRows(const QList<Branch>& branches, const QString& selectedId,
                            const QHash<QString, int>& availableItems,
                            const BranchDocumentCounts& counts) {
    QList<BranchRow> rows;
    rows.reserve(branches.size());
    for (const Branch& b : branches) {
        BranchRow row;
        row.branch = b;
        // value() gives 0 for a branch that the hash does not hold.
        row.availableItems = availableItems.value(b.id);
        row.salesInvoices = counts.sales.value(b.id);
        row.purchaseInvoices = counts.purchases.value(b.id);
        // Held documents have no column of their own but still count here: 0 sales, 0 purchases
        // and 1 held make the branch linked, and so not deletable.
        row.hasLinkedDocuments =
            row.salesInvoices > 0 || row.purchaseInvoices > 0 || counts.held.value(b.id) > 0;
        row.isCurrent = b.id == selectedId;
        rows.append(std::move(row));
    }
    return rows;
}

// Two active branches and one inactive give a total of 3 and 2 active.
BranchesSummary summarizeBranches(const QList<Branch>& branches) {
    return {branches.size(), std::count_if(branches.begin(), branches.end(),
                                           [](const Branch& b) { return b.isActive; })};
}

std::optional<QString> branchDeleteRefusal(const BranchRow& row, bool canDelete) {
    // Permission is tested first, so a user without it gets that message even for a branch with
    // documents.
    if (!canDelete) return BranchMessages::missingDeletePermission;
    if (row.hasLinkedDocuments) return BranchMessages::hasDocuments;
    return std::nullopt;
}

}  // namespace dovrel
