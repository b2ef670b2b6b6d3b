/*
 * Defines the logging category that the audit log's warnings go to.
 */
#include "features/audit_log/audit_log_log.h"

namespace dovrel {

Q_LOGGING_CATEGORY(logAuditLog, "dovrel.audit_log")

}  // namespace dovrel
