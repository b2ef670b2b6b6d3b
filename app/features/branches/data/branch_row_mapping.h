#pragma once

#include "core/database/db_row.h"
#include "features/branches/domain/branch.h"

namespace dovrel {

DbRow branchToRow(const Branch& branch);
// Throws RowMappingError for a row that breaks the stored form.
Branch branchFromRow(const DbRow& row);

}  // namespace dovrel
