#pragma once

#include "features/branches/domain/branch.h"

#include <QList>

namespace dovrel {

class LocalDatabaseService;

// The rows of the open store's branches table that could be read, by name, and how many could
// not (those are skipped and logged).
struct StoredBranches {
    QList<Branch> branches;
    int unreadable = 0;
};

// Nothing without an open store. Throws what the database throws when the table cannot be read.
StoredBranches readStoredBranches(LocalDatabaseService& db);

}  // namespace dovrel
