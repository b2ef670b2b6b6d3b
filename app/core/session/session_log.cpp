/*
 * Defines the category that the session controller's load warning goes to.
 */
#include "core/session/session_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logSession, "dovrel.session")

}  // namespace dovrel
