#pragma once

#include "shared/models/customer_debt_payment.h"

#include <QString>

#include <optional>

namespace dovrel {

// What recording a debt payment came to: the payment, or the reason shown when nothing was
// recorded.
struct DebtPaymentResult {
    std::optional<CustomerDebtPayment> payment{};
    QString refusal{};

    bool recorded() const { return payment.has_value(); }
};

}  // namespace dovrel
