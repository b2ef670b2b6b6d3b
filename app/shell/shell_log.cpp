/*
 * Defines the logging category that the header declares for its users.
 */
#include "shell/shell_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logShell, "dovrel.shell")

}  // namespace dovrel
