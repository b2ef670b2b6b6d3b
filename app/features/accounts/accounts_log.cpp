/*
 * Defines the logging category under which the accounts code reports store reads and writes that
 * failed.
 */
#include "features/accounts/accounts_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logAccounts, "dovrel.accounts")

}  // namespace dovrel
