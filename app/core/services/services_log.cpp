/*
 * Defines the logging category that the services write to.
 */
#include "core/services/services_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logServices, "dovrel.services")

}  // namespace dovrel
