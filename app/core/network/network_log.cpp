/*
 * Holds the single definition of the category that the header declares.
 */
#include "core/network/network_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logNetwork, "dovrel.network")

}  // namespace dovrel
