/*
 * Defines, once for the program, the logging category its header declares.
 */
#include "features/work_sessions/work_sessions_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logWorkSessions, "dovrel.work_sessions")

}  // namespace dovrel
