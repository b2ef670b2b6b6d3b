#pragma once

#include "core/database/db_row.h"
#include "shared/models/product_category.h"

namespace dovrel {

DbRow productCategoryToRow(const ProductCategory& category);
// Throws RowMappingError for a row that breaks the stored form.
ProductCategory productCategoryFromRow(const DbRow& row);

}  // namespace dovrel
