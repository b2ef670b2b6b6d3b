/*
 * Checks a credit draft for its customer first and its due date second, so a draft lacking both
 * reports the customer.
 */
#include "features/sales_invoice/domain/credit_sale_check.h"

#include "features/sales_invoice/domain/sale_ids.h"

#include <algorithm>

namespace dovrel {

CreditSaleProblem creditSaleProblem(const Sale& draft, const QList<Customer>& customers) {
    if (draft.paymentMethodId != SaleIds::creditPaymentId) return CreditSaleProblem::none;
    const bool listed =
        draft.customerId && std::any_of(customers.cbegin(), customers.cend(), [&](const Customer& c) {
            return c.id == *draft.customerId;
        });
    // Without a customer id listed is false, so the dereference after it is not reached.
    if (!listed || *draft.customerId == SaleIds::cashCustomerId) {
        return CreditSaleProblem::noRealCustomer;
    }
    if (!draft.dueDate) return CreditSaleProblem::noDueDate;
    return CreditSaleProblem::none;
}

}  // namespace dovrel
