/*
 * Defines the logging category through which voucher messages can be filtered.
 */
#include "features/vouchers/vouchers_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logVouchers, "dovrel.vouchers")

}  // namespace dovrel
