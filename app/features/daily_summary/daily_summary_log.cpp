/*
 * Defines the logging category once; the header only declares it.
 */
#include "features/daily_summary/daily_summary_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logDailySummary, "dovrel.daily_summary")

}  // namespace dovrel
