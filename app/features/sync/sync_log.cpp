/*
 * Defines the logSync category, which Qt's logging rules address as dovrel.sync.
 */
#include "features/sync/sync_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logSync, "dovrel.sync")

}  // namespace dovrel
