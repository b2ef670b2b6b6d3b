#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/audit_log/application/audit_log_controller.h"
#include "features/audit_log/application/audit_log_filters_controller.h"

#include <QList>

namespace dovrel {

// The audit entries that pass the current filters, recomputed whenever the trail or the
// filters change.
class FilteredAuditLogController final : public StateController<QList<AuditLogEntry>> {
public:
    explicit FilteredAuditLogController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<AuditLogController> entries_;
    ProviderWatch<AuditLogFiltersController> filters_;
};

}  // namespace dovrel
