/*
 * Filters a list already in memory: an entry is kept when it passes the search and every filter
 * that is set.
 */
#include "features/audit_log/domain/audit_log_filter.h"

namespace dovrel {

QList<AuditLogEntry> filterAuditLog(const QList<AuditLogEntry>& entries,
                                    const AuditLogFiltersState& filters) {
    // Lowercased once here, as each field is below; a search of only spaces trims to empty and
    // passes every entry.
    const QString query = filters.search.trimmed().toLower();
    QList<AuditLogEntry> passing;
    for (const AuditLogEntry& entry : entries) {
        const bool searchPasses = query.isEmpty() || entry.description.toLower().contains(query) ||
                                  entry.entityLabel.toLower().contains(query) ||
                                  entry.actor.toLower().contains(query);
        if (!searchPasses) continue;
        if (filters.actor && *filters.actor != entry.actor) continue;
        if (filters.module && *filters.module != entry.module) continue;
        if (filters.action && *filters.action != entry.action) continue;
        passing.append(entry);
    }
    return passing;
}

}  // namespace dovrel
