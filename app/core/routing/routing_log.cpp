/*
 * Defines the log category under which routing warnings appear.
 */
#include "core/routing/routing_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logRouting, "dovrel.routing")

}  // namespace dovrel
