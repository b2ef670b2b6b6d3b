#pragma once

#include "core/database/db_row.h"
#include "shared/models/sale.h"

namespace dovrel {

// A row of the sales table (all its columns) read as its sale, for lists that select
// their own rows. Throws what reading a stored sale throws.
Sale saleOfStoredRow(const DbRow& row);

}  // namespace dovrel
