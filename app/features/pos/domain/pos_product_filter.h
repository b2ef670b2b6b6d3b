#pragma once

#include "features/products/domain/filtered_products.h"

#include <QString>

namespace dovrel {

// The counter grid's products, in catalog order: of the category ("all" for any) and, unless
// the trimmed query is empty, with the lower-cased query in the lower-cased Arabic or English
// name or in the barcode as stored. The SKU is not searched; inactive products stay.
FilteredProducts filterPosProducts(const BranchProducts& products, const QString& query,
                                   const QString& categoryId);

// Whether every product that passes the query also passes the shown one (the
// shown query, as searched, is part of the new one), so that the new list can
// be taken from the shown list.
bool narrowsPosQuery(const QString& shownQuery, const QString& query);
// The shown products that pass the query too; for a query that narrowsPosQuery
// the shown one.
FilteredProducts narrowPosProducts(const FilteredProducts& shown, const QString& query);

}  // namespace dovrel
