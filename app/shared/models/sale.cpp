/*
 * Builds a changed copy of a sale, taking each value that is given and keeping the rest as it was.
 */
#include "shared/models/sale.h"

namespace dovrel {

// Amounts are copied as given, not recomputed: new items without a new subtotal, tax and total
// leave the old figures in place. The invoice number and branch are carried over untouched.
Sale Sale::copyWith(const Changes& c) const {
    Sale s = *this;
    if (c.id) s.id = *c.id;
    if (c.createdAt) s.createdAt = *c.createdAt;
    if (c.customerId) s.customerId = c.customerId;
    if (c.customerName) s.customerName = *c.customerName;
    if (c.type) s.type = *c.type;
    if (c.items) s.items = *c.items;
    if (c.subtotal) s.subtotal = *c.subtotal;
    if (c.discount) s.discount = *c.discount;
    if (c.tax) s.tax = *c.tax;
    if (c.total) s.total = *c.total;
    if (c.note) s.note = *c.note;
    if (c.paymentMethodId) s.paymentMethodId = *c.paymentMethodId;
    if (c.paymentMethodName) s.paymentMethodName = *c.paymentMethodName;
    if (c.paidAmount) s.paidAmount = *c.paidAmount;
    if (c.isPaidAmountManual) s.isPaidAmountManual = *c.isPaidAmountManual;
    if (c.isDraft) s.isDraft = *c.isDraft;
    if (c.shiftId) s.shiftId = c.shiftId;
    if (c.cashierUserId) s.cashierUserId = c.cashierUserId;
    if (c.cashierName) s.cashierName = c.cashierName;
    // An unset dueDate means unchanged, so removing one needs its own flag, and the flag wins when
    // both are given.
    if (c.clearDueDate) {
        s.dueDate.reset();
    } else if (c.dueDate) {
        s.dueDate = c.dueDate;
    }
    return s;
}

}  // namespace dovrel
