#pragma once

#include "features/branches/domain/branch_rows.h"

namespace dovrel {

class LocalDatabaseService;

// Counts the stored sales, purchases and held documents of every branch in SQL, without reading
// the documents. Empty without an open store; throws what the database throws.
BranchDocumentCounts countBranchDocuments(LocalDatabaseService& db);

}  // namespace dovrel
