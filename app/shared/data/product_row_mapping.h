#pragma once

#include "core/database/db_row.h"
#include "shared/models/product.h"

namespace dovrel {

DbRow productToRow(const Product& product);
// Throws RowMappingError for a row that breaks the stored form.
Product productFromRow(const DbRow& row);

}  // namespace dovrel
