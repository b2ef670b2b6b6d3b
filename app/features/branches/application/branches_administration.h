#pragma once

#include "features/branches/domain/branch.h"
#include "features/branches/domain/branch_rows.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

class BranchActivity;
class ProviderContainer;

// The changes the branches screen makes, each answered with none when done or with the message
// the screen shows: deleting needs "records.delete" and a branch no document names; a change
// that could not be stored is said, and the list is read again from the store so the screen
// shows what is stored. Never throws.
class BranchesAdministration {
public:
    using Refusal = std::optional<QString>;

    BranchesAdministration(ProviderContainer& container, const BranchActivity& activity);

    // The table's rows: the branches in list order with their figures.
    QList<BranchRow> rows() const;
    bool canDelete() const;

    Refusal addBranch(const Branch& branch);
    Refusal updateBranch(const Branch& branch);
    Refusal toggleBranch(const QString& id, bool isActive);
    Refusal makePrimary(const QString& id);
    Refusal deleteBranch(const BranchRow& row);
    void select(const QString& id);

    // "branch-" and the clock's milliseconds, the next free number when taken.
    QString newBranchId() const;

private:
    Refusal stored();

    ProviderContainer& container_;
    const BranchActivity& activity_;
};

}  // namespace dovrel
