#include "features/audit_log/application/filtered_audit_log_controller.h"

#include "features/audit_log/application/audit_log_filters_provider.h"
#include "features/audit_log/application/audit_log_provider.h"
#include "features/audit_log/domain/audit_log_filter.h"

namespace dovrel {

FilteredAuditLogController::FilteredAuditLogController(ProviderContainer& container)
    : entries_(container, auditLogProvider, this, [this](AuditLogController&) { recompute(); }),
      filters_(container, auditLogFiltersProvider, this,
               [this](AuditLogFiltersController&) { recompute(); }) {
    recompute();
}

void FilteredAuditLogController::recompute() {
    setState(filterAuditLog(entries_.current().state(), filters_.current().state()));
}

}  // namespace dovrel
