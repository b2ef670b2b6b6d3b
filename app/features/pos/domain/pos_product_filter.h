#pragma once

#include "features/products/domain/filtered_products.h"

#include <QString>

namespace dovrel {

// The counter grid's products, in catalog order: of the category ("all" for any) and, unless
// the trimmed query is empty, with the lower-cased query in the lower-cased Arabic or English
// name or in the barcode as stored. The SKU is not searched; inactive products stay.
FilteredProducts filterPosProducts(const BranchProducts& products, const QString& query,
                                   const QString& categoryId);

}  // namespace dovrel
