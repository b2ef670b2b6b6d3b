/*
 * Defines the "dovrel.auth" logging category used for sign-in warnings.
 */
#include "features/auth/auth_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logAuth, "dovrel.auth")

}  // namespace dovrel
