/*
 * Gives the logUsers category its single definition and its name.
 */
#include "features/users/users_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logUsers, "dovrel.users")

}  // namespace dovrel
