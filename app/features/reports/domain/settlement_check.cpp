/*
 * Judges customer and amount separately, so one call can refuse both.
 */
#include "features/reports/domain/settlement_check.h"

#include "core/utils/money_rounding.h"
#include "core/utils/number_text.h"

namespace dovrel {

SettlementCheck checkSettlement(const std::optional<Customer>& customer, const QString& amountText,
                                int decimals) {
    SettlementCheck check;
    if (!customer) check.customer = QStringLiteral("اختر عميلًا");
    const std::optional<double> amount = parseFiniteNumber(amountText);
    // Rounding comes before the comparison: at 2 decimals 0.004 becomes 0 and is refused.
    if (!amount || MoneyRounding::round(*amount, decimals) <= 0) {
        check.amount = QStringLiteral("أدخل مبلغًا صحيحًا");
    } else if (customer && MoneyRounding::round(customer->balance, decimals) > 0 &&
               MoneyRounding::round(*amount, decimals) >
                   MoneyRounding::round(customer->balance, decimals)) {
        // Needs a customer whose rounded balance is above zero; with a balance of 0 or below there
        // is no upper limit.
        check.amount = QStringLiteral("المبلغ أكبر من رصيد الدين الحالي");
    } else {
        check.value = amount;
    }
    return check;
}

}  // namespace dovrel
