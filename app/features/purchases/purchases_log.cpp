/*
 * Defines the logging category whose name lets purchase messages be filtered.
 */
#include "features/purchases/purchases_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logPurchases, "dovrel.purchases")

}  // namespace dovrel
