/*
 * Defines the logging category that filter rules address as dovrel.settings.
 */
#include "features/settings/settings_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logSettings, "dovrel.settings")

}  // namespace dovrel
