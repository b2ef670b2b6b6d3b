#pragma once

#include "features/branches/domain/branch_rows.h"

namespace dovrel {

class LocalDatabaseService;

// The stored sales, purchases and held documents of every branch, as the store keeps them
// counted while those rows change: a few rows read, however long the history. Empty without an
// open store; throws what the database throws.
BranchDocumentCounts countBranchDocuments(LocalDatabaseService& db);

}  // namespace dovrel
