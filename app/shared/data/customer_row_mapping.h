#pragma once

#include "core/database/db_row.h"
#include "shared/models/customer.h"

namespace dovrel {

DbRow customerToRow(const Customer& customer);
// Throws RowMappingError for a row that breaks the stored form, an unknown type included.
Customer customerFromRow(const DbRow& row);

}  // namespace dovrel
