#pragma once

#include "features/audit_log/domain/audit_log_entry.h"

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// The stored object: eleven keys in a fixed order, the action by name, created_at as local
// ISO-8601 text, before and after as an object or null.
nlohmann::ordered_json auditLogEntryToJson(const AuditLogEntry& entry);

// Reads any JSON object leniently: every key has a fallback, and a missing or unreadable
// created_at becomes readTime.
AuditLogEntry auditLogEntryFromJson(const nlohmann::ordered_json& object, TimePoint readTime);

}  // namespace dovrel
