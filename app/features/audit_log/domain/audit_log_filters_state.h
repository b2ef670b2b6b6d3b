#pragma once

#include "features/audit_log/domain/audit_log_action.h"

#include <QString>

#include <optional>

namespace dovrel {

// The audit log screen's filters; none means "every".
struct AuditLogFiltersState {
    // A clear flag wins over a value given with it; search cannot be cleared, only replaced.
    struct Changes {
        std::optional<QString> search{};
        std::optional<QString> actor{};
        std::optional<QString> module{};
        std::optional<AuditLogAction> action{};
        bool clearActor = false;
        bool clearModule = false;
        bool clearAction = false;
    };

    QString search{};
    std::optional<QString> actor{};
    std::optional<QString> module{};
    std::optional<AuditLogAction> action{};

    AuditLogFiltersState copyWith(const Changes& c) const {
        AuditLogFiltersState s = *this;
        if (c.search) s.search = *c.search;
        if (c.actor) s.actor = c.actor;
        if (c.module) s.module = c.module;
        if (c.action) s.action = c.action;
        if (c.clearActor) s.actor.reset();
        if (c.clearModule) s.module.reset();
        if (c.clearAction) s.action.reset();
        return s;
    }

    friend bool operator==(const AuditLogFiltersState&, const AuditLogFiltersState&) = default;
};

}  // namespace dovrel
