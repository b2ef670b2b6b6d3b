/*
 * Defines the logging category that writes under the name dovrel.sales_invoice.
 */
#include "features/sales_invoice/sales_invoice_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logSalesInvoice, "dovrel.sales_invoice")

}  // namespace dovrel
