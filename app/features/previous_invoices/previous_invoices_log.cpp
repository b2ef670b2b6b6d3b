/*
 * Defines the logging category that switches and labels the messages of previous invoices.
 */
#include "features/previous_invoices/previous_invoices_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logPreviousInvoices, "dovrel.previous_invoices")

}  // namespace dovrel
