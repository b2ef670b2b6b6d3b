/*
 * Defines the logging category that the stock code writes its warnings to.
 */
#include "features/stock/stock_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logStock, "dovrel.stock")

}  // namespace dovrel
