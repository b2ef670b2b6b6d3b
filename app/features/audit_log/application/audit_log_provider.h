/*
 * Declares the store-scoped provider whose factory builds the audit log controller with the
 * container passed to it.
 */
#pragma once

#include "core/state/provider.h"
#include "features/audit_log/application/audit_log_controller.h"

namespace dovrel {

inline const Provider<AuditLogController> auditLogProvider{
    "auditLogProvider",
    [](ProviderContainer& c) { return std::make_unique<AuditLogController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
