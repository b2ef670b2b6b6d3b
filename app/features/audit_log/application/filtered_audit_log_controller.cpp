/*
 * Joins the trail and the filters: a change in either is passed on as the same changed() signal.
 */
#include "features/audit_log/application/filtered_audit_log_controller.h"

#include "features/audit_log/application/audit_log_providers.h"

namespace dovrel {

FilteredAuditLogController::FilteredAuditLogController(ProviderContainer& container)
    : entries_(container, auditLogProvider, this,
               [this](AuditLogController&) { Q_EMIT changed(); }),
      filters_(container, auditLogFiltersProvider, this,
               [this](AuditLogFiltersController&) { Q_EMIT changed(); }) {}

AuditLogPage FilteredAuditLogController::page(std::optional<std::int64_t> below, int limit) const {
    // Both are looked up at call time, so a page follows the filters as they stand now.
    return entries_.current().page(filters_.current().state(), below, limit);
}

}  // namespace dovrel
