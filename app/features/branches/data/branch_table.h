#pragma once

#include "features/branches/domain/branch.h"

#include <QList>

namespace dovrel {

class LocalDatabaseService;

// The open store's branches table; nothing without one. A replace rewrites the table in one
// transaction.
void replaceBranches(LocalDatabaseService& store, const QList<Branch>& branches);
QList<Branch> loadBranches(LocalDatabaseService& store);  // by name

}  // namespace dovrel
