/*
 * Defines the logging category under which quick actions write their messages.
 */
#include "features/quick_actions/quick_actions_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logQuickActions, "dovrel.quick_actions")

}  // namespace dovrel
