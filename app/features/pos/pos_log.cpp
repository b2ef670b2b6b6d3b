/*
 * Defines the logging category dovrel.pos, by which Qt's logging rules can filter messages.
 */
#include "features/pos/pos_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logPos, "dovrel.pos")

}  // namespace dovrel
