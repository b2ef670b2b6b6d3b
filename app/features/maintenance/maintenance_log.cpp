/*
 * Defines the logging category that Qt's filter rules address as dovrel.maintenance.
 */
#include "features/maintenance/maintenance_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logMaintenance, "dovrel.maintenance")

}  // namespace dovrel
