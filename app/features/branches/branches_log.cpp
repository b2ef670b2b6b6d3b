/*
 * Defines the logging category that this feature's warnings go to.
 */
#include "features/branches/branches_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logBranches, "dovrel.branches")

}  // namespace dovrel
