/*
 * Turns a payment method into a database row, with the cash flag stored through sqlFlag.
 */
#include "shared/data/payment_method_row_mapping.h"

namespace dovrel {

DbRow paymentMethodToRow(const PaymentMethod& method) {
    return DbRow{
        {QStringLiteral("id"), method.id},
        {QStringLiteral("name"), method.name},
        {QStringLiteral("is_cash"), sqlFlag(method.isCash)},
    };
}

}  // namespace dovrel
