#pragma once

#include "features/sales_invoice/domain/sale_recording_problem.h"
#include "shared/models/sale.h"

#include <QString>

#include <optional>

namespace dovrel {

class ProviderContainer;

// What became of a counter checkout, for the screen to put into words.
struct CheckoutOutcome {
    std::optional<Sale> sale;  // the recorded sale
    SaleRecordingProblem problem = SaleRecordingProblem::none;
    QString shortProductName;  // with a refusal for stock
};

// Records the counter's cart as one sale for the customer text (blank: the cash customer's
// name in the interface language) and empties the cart. The invoice being written on the sales
// invoice screen is left as it was; refused or failed, the cart stays as it was. Never throws.
CheckoutOutcome checkoutCart(ProviderContainer& container, const QString& customerText,
                             const QString& cashCustomerName);

}  // namespace dovrel
