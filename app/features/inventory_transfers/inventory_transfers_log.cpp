/*
 * Defines the logging category under which the warnings about transfers and their draft are
 * written.
 */
#include "features/inventory_transfers/inventory_transfers_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logTransfers, "dovrel.transfers")

}  // namespace dovrel
