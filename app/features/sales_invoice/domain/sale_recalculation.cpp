/*
 * Works on a copy, in a fixed order: line discounts are capped before they are summed, and the
 * total stands before the paid amount is held to it.
 */
#include "features/sales_invoice/domain/sale_recalculation.h"

#include "features/sales_invoice/domain/sale_ids.h"

#include <algorithm>

namespace dovrel {

Sale recalculated(const Sale& draft) {
    Sale out = draft;
    double subtotal = 0;
    double discount = 0;
    for (SaleItem& line : out.items) {
        const double value = line.quantity * line.unitPrice;
        // A line never sells below nothing.
        line.discount = std::min(line.discount, std::max(value, 0.0));
        subtotal += value;
        discount += line.discount;
    }
    out.subtotal = subtotal;
    out.discount = discount;
    out.total = subtotal - discount + out.tax;
    if (out.isPaidAmountManual) {
        // std::clamp needs an upper bound not below the lower, so a negative total is handled
        // first.
        out.paidAmount = out.total < 0 ? 0 : std::clamp(out.paidAmount, 0.0, out.total);
    } else {
        out.paidAmount = out.paymentMethodId == SaleIds::creditPaymentId ? 0 : out.total;
    }
    return out;
}

}  // namespace dovrel
