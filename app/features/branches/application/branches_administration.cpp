/*
 * Builds the rows of the branch table and carries out the changes made there. Each change to the
 * list goes to the branches controller first and then through stored(), which turns a failed write
 * into a message. Deleting takes more steps: the permission and the shown row are checked, the
 * documents are counted again, and the controller may still refuse.
 */
#include "features/branches/application/branches_administration.h"

#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branch_activity.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/branches_log.h"
#include "features/branches/data/branch_document_counts.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace dovrel {

BranchesAdministration::BranchesAdministration(ProviderContainer& container,
                                               const BranchActivity& activity)
    : container_(container), activity_(activity) {}

QList<BranchRow> BranchesAdministration::rows() const {
    BranchDocumentCounts counts;
    bool counted = true;
    try {
        counts = countBranchDocuments(*container_.read(localDatabaseProvider));
    } catch (const std::exception& e) {
        counted = false;
        qCWarning(logBranches, "the documents of the branches could not be counted: %s", e.what());
    }
    QList<BranchRow> rows = branchRows(container_.read(branchesProvider).state(),
                                       container_.read(selectedBranchProvider).state(),
                                       activity_.availableItems(), counts);
    // Without the counts no branch looks free of documents: deleting stays refused.
    if (!counted) {
        for (BranchRow& row : rows) row.hasLinkedDocuments = true;
    }
    return rows;
}

bool BranchesAdministration::canDelete() const { return activity_.canDeleteRecords(); }

QString BranchesAdministration::newBranchId() const {
    const QList<Branch>& branches = container_.read(branchesProvider).state();
    // If branch-1000 is listed at millisecond 1000, the loop gives branch-1001. Nothing is
    // reserved: a second call before the branch is added can return the same id.
    for (std::int64_t millis = millisSinceEpoch(platform().clock->now());; ++millis) {
        QString id = QStringLiteral("branch-") + QString::number(millis);
        if (std::none_of(branches.begin(), branches.end(),
                         [&](const Branch& b) { return b.id == id; })) {
            return id;
        }
    }
}

BranchesAdministration::Refusal BranchesAdministration::stored() {
    // Ask this right after a change, since the answer speaks of the last one only.
    if (container_.read(branchesProvider).lastChangeStored()) return std::nullopt;
    // The list in memory still holds the unstored change; dropping the controller makes the next
    // read build the list from the table again.
    container_.invalidate(branchesProvider);
    return BranchMessages::notStored;
}

BranchesAdministration::Refusal BranchesAdministration::addBranch(const Branch& branch) {
    container_.read(branchesProvider).addBranch(branch);
    return stored();
}

BranchesAdministration::Refusal BranchesAdministration::updateBranch(const Branch& branch) {
    container_.read(branchesProvider).updateBranch(branch);
    return stored();
}

BranchesAdministration::Refusal BranchesAdministration::toggleBranch(const QString& id,
                                                                     bool isActive) {
    container_.read(branchesProvider).toggleBranchStatus(id, isActive);
    return stored();
}

BranchesAdministration::Refusal BranchesAdministration::makePrimary(const QString& id) {
    container_.read(branchesProvider).setPrimaryBranch(id);
    return stored();
}

BranchesAdministration::Refusal BranchesAdministration::deleteBranch(const BranchRow& row) {
    // Decided from the row as shown, before the documents are counted.
    if (auto refusal = branchDeleteRefusal(row, canDelete())) return refusal;
    // The documents are counted again: one may have been recorded since the row was shown.
    const auto fresh = rows();
    const auto now = std::find_if(fresh.begin(), fresh.end(),
                                  [&](const BranchRow& r) { return r.branch.id == row.branch.id; });
    // A count that fails marks every row as linked, so it ends here too. A branch that has left
    // the list passes on to the controller, which refuses an unknown id.
    if (now != fresh.end() && now->hasLinkedDocuments) return BranchMessages::hasDocuments;
    // A refused delete leaves lastChangeStored() as an earlier change set it, so stored() is asked
    // only after a delete that went through.
    if (!container_.read(branchesProvider).deleteBranch(row.branch.id)) {
        return BranchMessages::notDeleted;
    }
    return stored();
}

void BranchesAdministration::select(const QString& id) {
    container_.read(selectedBranchProvider).select(id);
}

}  // namespace dovrel
