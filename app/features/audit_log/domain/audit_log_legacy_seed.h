#pragma once

#include "features/audit_log/domain/audit_log_entry.h"

namespace dovrel {

// Demo entries that older versions stored; they are dropped when the trail is read.
inline bool isLegacySeedAuditLog(const AuditLogEntry& entry) {
    return entry.id.startsWith(QLatin1String("audit-seed-")) ||
           entry.entityId.contains(QLatin1String("-seed-"));
}

}  // namespace dovrel
