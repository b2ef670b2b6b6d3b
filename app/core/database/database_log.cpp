/*
 * Defines the logging category that filter rules address as "dovrel.database".
 */
#include "core/database/database_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logDatabase, "dovrel.database")

}  // namespace dovrel
