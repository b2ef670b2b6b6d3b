/*
 * Sells the counter's cart in one call and reports the result as a value. The order is fixed: an
 * open shift is required, the sales controller records the cart, and only then does the counter
 * let go of it. Refusals by the sales controller and exceptions in the selling steps both end in
 * the outcome's problem.
 */
#include "features/pos/application/counter_checkout.h"

#include "core/state/provider_container.h"
#include "features/pos/application/pos_providers.h"
#include "features/pos/pos_log.h"
#include "features/sales_invoice/application/sales_invoice_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"

#include <QDebug>

#include <exception>

namespace dovrel {

CheckoutOutcome checkoutCart(ProviderContainer& container, const QString& customerText,
                             const QString& cashCustomerName) {
    CheckoutOutcome outcome;
    if (!container.read(activeWorkShiftProvider).state()) {
        outcome.problem = SaleRecordingProblem::noOpenShift;
        return outcome;
    }
    try {
        PosController& pos = container.read(posControllerProvider);
        // A copy, so the items being recorded do not depend on later changes to the counter's
        // state.
        const PosState state = pos.state();
        QString customer = customerText.trimmed();
        if (customer.isEmpty()) customer = cashCustomerName;
        SalesController& sales = container.read(salesProvider);
        outcome.sale = sales.recordCart(state.cartItems, customer, state.orderType);
        if (!outcome.sale) {
            // Read right after the refusal, because the sales controller keeps only its last
            // problem.
            outcome.problem = sales.lastRecordingProblem();
            outcome.shortProductName = sales.lastShortProductName();
            return outcome;
        }
        // Comes after the sale is recorded: this also deletes the stored held invoice the cart was
        // resumed from.
        pos.clearSoldCart();
    } catch (const std::exception& e) {
        qCWarning(logPos, "the counter sale could not be completed: %s", e.what());
        // A sale recorded before the failure stays recorded, and so is reported.
        if (!outcome.sale) outcome.problem = SaleRecordingProblem::notStored;
    }
    return outcome;
}

}  // namespace dovrel
