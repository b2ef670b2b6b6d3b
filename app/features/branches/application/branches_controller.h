#pragma once

#include "core/state/state_controller.h"
#include "features/branches/domain/branch.h"

#include <QList>
#include <QString>

namespace dovrel {

class ProviderContainer;

// The branches of the open store. Built from the stored table (a demo store starts from the
// seed branches, a real store from the main branch alone); every change sets the new list and
// then rewrites the whole table. When the stored list could not be read in full, changes stay
// in memory so that nothing unread is overwritten.
class BranchesController final : public StateController<QList<Branch>> {
public:
    explicit BranchesController(ProviderContainer& container);

    // The list as given, an empty one included (the server's list after a sync). Unlike the
    // screen's changes, a failed write is thrown, so that the download it belongs to fails whole.
    void replaceAll(const QList<Branch>& branches);
    // Appended without checks; a second primary branch is kept as it is.
    void addBranch(const Branch& branch);
    // Replaces every branch with the same id in place; an unknown id changes nothing.
    void updateBranch(const Branch& branch);
    void toggleBranchStatus(const QString& id, bool isActive);
    // Exactly the branches with that id become primary; an unknown id leaves none primary.
    void setPrimaryBranch(const QString& id);
    // False, changing nothing, when fewer than two branches remain, the id is unknown or its
    // first branch is primary. Deleting is a guarded action: the caller checks
    // "records.delete" first.
    bool deleteBranch(const QString& id);

    // Whether the list of the last change reached the table. False when the write failed or
    // the stored list was not fully read (then nothing is written over it).
    bool lastChangeStored() const { return lastChangeStored_; }

private:
    void restore(bool seeded);
    void change(QList<Branch> next);
    bool writeTable();

    ProviderContainer& container_;
    // Set when stored rows were not restored: writing the list would delete them.
    bool tableLocked_ = false;
    bool lastChangeStored_ = true;
};

}  // namespace dovrel
