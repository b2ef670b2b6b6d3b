/*
 * Defines the logging category that filter rules address as dovrel.barcode_printing.
 */
#include "features/barcode_printing/barcode_printing_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logBarcodePrinting, "dovrel.barcode_printing")

}  // namespace dovrel
