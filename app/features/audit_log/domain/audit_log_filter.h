#pragma once

#include "features/audit_log/domain/audit_log_entry.h"
#include "features/audit_log/domain/audit_log_filters_state.h"

#include <QList>

namespace dovrel {

// The entries that pass every filter, in their list order. The search is trimmed and matched
// without letter case against the description, entity label and actor; actor and module match
// exactly.
QList<AuditLogEntry> filterAuditLog(const QList<AuditLogEntry>& entries,
                                    const AuditLogFiltersState& filters);

}  // namespace dovrel
