/*
 * Defines the logging category under which printing messages can be filtered.
 */
#include "features/printing/printing_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logPrinting, "dovrel.printing")

}  // namespace dovrel
