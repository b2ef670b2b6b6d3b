/*
 * Defines the logging category the customers code sends its warnings to.
 */
#include "features/customers/customers_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logCustomers, "dovrel.customers")

}  // namespace dovrel
