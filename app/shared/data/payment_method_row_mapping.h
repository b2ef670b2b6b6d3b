#pragma once

#include "core/database/db_row.h"
#include "shared/models/payment_method.h"

namespace dovrel {

// Payment methods are written only; nothing reads them back.
DbRow paymentMethodToRow(const PaymentMethod& method);

}  // namespace dovrel
