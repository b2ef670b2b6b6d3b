#pragma once

#include "core/utils/date_time.h"
#include "features/audit_log/domain/audit_log_action.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace dovrel {

// One entry of a store's audit trail. Entries are never changed once recorded.
struct AuditLogEntry {
    QString id;
    QString module;
    AuditLogAction action = AuditLogAction::update;
    QString actor;
    QString branchId;
    QString entityId;
    QString entityLabel;
    QString description;
    TimePoint createdAt{};
    std::optional<nlohmann::ordered_json> before;  // a JSON object when present
    std::optional<nlohmann::ordered_json> after;

    friend bool operator==(const AuditLogEntry&, const AuditLogEntry&) = default;
};

}  // namespace dovrel
