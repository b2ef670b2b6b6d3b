#pragma once

#include "shared/models/voucher_type.h"

#include <QColor>

namespace dovrel {

// The badge colour of a voucher type: receipts green, payments red, journal vouchers orange.
QColor voucherTypeColor(VoucherType type);

}  // namespace dovrel
