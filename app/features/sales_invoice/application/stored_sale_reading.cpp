/*
 * Reads a row through saleFromRow and drops its list position.
 */
#include "features/sales_invoice/application/stored_sale_reading.h"

#include "features/sales_invoice/data/sale_rows.h"

namespace dovrel {

Sale saleOfStoredRow(const DbRow& row) { return saleFromRow(row).sale; }

}  // namespace dovrel
