/*
 * Defines the "dovrel.reports" logging category, by which Qt's logging rules can filter.
 */
#include "features/reports/reports_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logReports, "dovrel.reports")

}  // namespace dovrel
