#pragma once

#include "core/state/provider.h"
#include "features/audit_log/application/audit_log_filters_controller.h"

namespace dovrel {

// Reset with the store, so every store's log opens unfiltered.
inline const Provider<AuditLogFiltersController> auditLogFiltersProvider{
    "auditLogFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<AuditLogFiltersController>(); },
    ProviderScope::Store};

}  // namespace dovrel
