/*
 * Defines the logging category that the platform code's messages go under.
 */
#include "core/platform/platform_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logPlatform, "dovrel.platform")

}  // namespace dovrel
