/*
 * Defines the logging category used when the selection cannot be read.
 */
#include "features/cash_boxes/cash_boxes_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logCashBoxes, "dovrel.cash_boxes")

}  // namespace dovrel
