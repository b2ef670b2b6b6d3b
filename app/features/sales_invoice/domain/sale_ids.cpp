/*
 * Reads a recorded sale's number; "sale-0", "sale-12a" and a number too large all give 0.
 */
#include "features/sales_invoice/domain/sale_ids.h"

namespace dovrel {

std::int64_t recordedSaleNumber(const QString& id) {
    if (!id.startsWith(SaleIds::recordedPrefix)) return 0;
    bool ok = false;
    const std::int64_t number = id.mid(SaleIds::recordedPrefix.size()).toLongLong(&ok);
    return ok && number > 0 ? number : 0;
}

}  // namespace dovrel
