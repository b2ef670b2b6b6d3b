#pragma once

#include "features/branches/domain/branch.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// The first branch with that id.
std::optional<Branch> findBranch(const QList<Branch>& branches, const QString& id);

// The selected branch, else the first of the list, else the main branch. The selection is
// never checked against the list, so it may name a branch that is gone.
Branch currentBranchOf(const QList<Branch>& branches, const QString& selectedId);

}  // namespace dovrel
