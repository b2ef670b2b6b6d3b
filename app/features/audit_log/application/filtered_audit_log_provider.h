/*
 * Declares the store-scoped provider for the filtered audit log, whose factory passes the
 * container on for its watches.
 */
#pragma once

#include "core/state/provider.h"
#include "features/audit_log/application/filtered_audit_log_controller.h"

namespace dovrel {

inline const Provider<FilteredAuditLogController> filteredAuditLogProvider{
    "filteredAuditLogProvider",
    [](ProviderContainer& c) { return std::make_unique<FilteredAuditLogController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
