/*
 * Declares the three store-scoped providers behind the audit log: the filters, the trail itself,
 * and the filtered view that watches both.
 */
#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/audit_log/application/audit_log_controller.h"
#include "features/audit_log/application/audit_log_filters_controller.h"
#include "features/audit_log/application/filtered_audit_log_controller.h"

namespace dovrel {

// Reset with the store, so every store's log opens unfiltered.
inline const Provider<AuditLogFiltersController> auditLogFiltersProvider{
    "auditLogFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<AuditLogFiltersController>(); },
    ProviderScope::Store};

inline const Provider<AuditLogController> auditLogProvider{
    "auditLogProvider",
    [](ProviderContainer& c) { return std::make_unique<AuditLogController>(c); },
    ProviderScope::Store};

// Shares the scope of the two providers it watches, so the filtered view does not outlive a store
// whose trail and filters are reset.
inline const Provider<FilteredAuditLogController> filteredAuditLogProvider{
    "filteredAuditLogProvider",
    [](ProviderContainer& c) { return std::make_unique<FilteredAuditLogController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
