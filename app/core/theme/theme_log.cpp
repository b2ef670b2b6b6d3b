/*
 * Defines the logging category that filter rules address as "dovrel.theme".
 */
#include "core/theme/theme_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logTheme, "dovrel.theme")

}  // namespace dovrel
