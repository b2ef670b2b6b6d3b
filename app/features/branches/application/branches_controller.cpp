/*
 * Holds the branch list in memory and keeps the stored table in step with it. The constructor sets
 * a starting list, which restore replaces with the stored branches once they are read and
 * repaired. The editing methods copy the state, alter the copy and pass it to change, which sets
 * it and writes the whole table. tableLocked_ is set only while restoring and stops every later
 * write, so that rows not taken over are not deleted.
 */
#include "features/branches/application/branches_controller.h"

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/should_seed_mock_data.h"
#include "features/branches/branches_log.h"
#include "features/branches/data/branch_table.h"
#include "features/branches/data/stored_branches.h"
#include "features/branches/domain/branch_seeds.h"
#include "features/branches/domain/branch_text_repair.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>

namespace dovrel {

BranchesController::BranchesController(ProviderContainer& container) : container_(container) {
    const bool seeded = shouldSeedMockData(container);
    // Set before restore, which may return early and leave this list as the one shown.
    setState(seeded ? seedBranches() : QList<Branch>{mainBranch()});
    restore(seeded);
}

void BranchesController::restore(bool seeded) {
    StoredBranches stored;
    try {
        stored = readStoredBranches(*container_.read(localDatabaseProvider));
    } catch (const std::runtime_error& e) {
        tableLocked_ = true;
        qCWarning(logBranches, "the stored branches could not be read; changes stay in memory: %s", e.what());
        return;
    }
    tableLocked_ = stored.unreadable > 0;

    QList<Branch> loaded;
    QList<Branch> repaired;
    for (const Branch& branch : stored.branches) {
        const Branch fixed = repairBranch(branch);
        if (hasCorruptedBranchContent(fixed)) {
            tableLocked_ = true;
            qCWarning(logBranches, "the stored branch %s stays unreadable after repair and is skipped",
                     qUtf8Printable(branch.id));
            continue;
        }
        // Both lists skip the same rows, so they differ only where a repair changed a branch. With
        // three rows stored and one beyond repair, two are shown and the table stays unwritten.
        loaded.append(branch);
        repaired.append(fixed);
    }

    if (repaired.isEmpty()) {
        // A demo store with nothing stored keeps its seeds; a real store shows the main branch
        // without storing it.
        if (seeded && !tableLocked_) writeTable();
        return;
    }
    setState(repaired);
    // Writing only after a repair spares a rewrite at every start.
    if (!tableLocked_ && branchListsDiffer(loaded, repaired)) writeTable();
}

void BranchesController::replaceAll(const QList<Branch>& branches) {
    setState(branches);
    if (tableLocked_) {
        qCWarning(logBranches, "the branches are not stored: the stored list was not fully read");
        return;
    }
    // Called directly and not through writeTable, which would catch the error the caller must see.
    // lastChangeStored_ is left as it was.
    replaceBranches(*container_.read(localDatabaseProvider), state());
}

void BranchesController::addBranch(const Branch& branch) {
    QList<Branch> next = state();
    next.append(branch);
    change(std::move(next));
}

void BranchesController::updateBranch(const Branch& branch) {
    QList<Branch> next = state();
    for (Branch& b : next) {
        // No stop at the first match: branches sharing the id are all replaced, and the list is
        // written even when none matched.
        if (b.id == branch.id) b = branch;
    }
    change(std::move(next));
}

void BranchesController::toggleBranchStatus(const QString& id, bool isActive) {
    Branch::Changes changes;
    changes.isActive = isActive;
    QList<Branch> next = state();
    for (Branch& b : next) {
        if (b.id == id) b = b.copyWith(changes);
    }
    change(std::move(next));
}

void BranchesController::setPrimaryBranch(const QString& id) {
    QList<Branch> next = state();
    for (Branch& b : next) {
        Branch::Changes changes;
        // Set on each branch, so the former primary loses the mark in the same pass.
        changes.isPrimary = b.id == id;
        b = b.copyWith(changes);
    }
    change(std::move(next));
}

bool BranchesController::deleteBranch(const QString& id) {
    const QList<Branch>& current = state();
    if (current.size() < 2) return false;
    const auto first = std::find_if(current.cbegin(), current.cend(),
                                     [&id](const Branch& b) { return b.id == id; });
    if (first == current.cend() || first->isPrimary) return false;
    QList<Branch> next = current;
    next.removeIf([&id](const Branch& b) { return b.id == id; });
    // New documents must not take a branch that is gone: a deleted selected branch leaves the
    // selection on the primary one, moved first so that no one sees it name a missing branch.
    SelectedBranchNotifier& selected = container_.read(selectedBranchProvider);
    if (selected.state() == id) {
        const auto primary = std::find_if(next.cbegin(), next.cend(),
                                          [](const Branch& b) { return b.isPrimary; });
        // With no primary in the list, which setPrimaryBranch causes for an unknown id, the first
        // remaining branch is taken.
        selected.select(primary != next.cend() ? primary->id : next.constFirst().id);
    }
    change(std::move(next));
    return true;
}

void BranchesController::change(QList<Branch> next) {
    // writeTable stores state(), so the new list has to be set before it runs.
    setState(std::move(next));
    lastChangeStored_ = writeTable();
}

bool BranchesController::writeTable() {
    if (tableLocked_) {
        qCWarning(logBranches, "the branches are not stored: the stored list was not fully read");
        return false;
    }
    try {
        replaceBranches(*container_.read(localDatabaseProvider), state());
        return true;
    } catch (const std::runtime_error& e) {
        // The list in memory stays as changed; the next change writes it again.
        qCWarning(logBranches, "the branches could not be stored: %s", e.what());
        return false;
    }
}

}  // namespace dovrel
