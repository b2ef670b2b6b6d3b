#pragma once

#include "core/state/state_controller.h"
#include "features/audit_log/domain/audit_log_filters_state.h"

namespace dovrel {

// The audit log screen's filters; the screen replaces them with a copy.
class AuditLogFiltersController final : public StateController<AuditLogFiltersState> {
public:
    AuditLogFiltersController() = default;

    void replace(AuditLogFiltersState filters) {
        if (filters != state()) setState(std::move(filters));
    }
};

}  // namespace dovrel
