/*
 * Converts audit entries to JSON and back. Writing sets every key, while reading goes through
 * textOf() and mapOf(), which report a missing or null value as nullopt so that each field can
 * apply its own fallback.
 */
#include "features/audit_log/data/audit_log_entry_json.h"

#include <nlohmann/json.hpp>

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

Json qtext(const QString& text) { return text.toStdString(); }

// Writes an explicit null, so the key is present even without a map.
Json optionalMap(const std::optional<Json>& map) { return map ? *map : Json(nullptr); }

// Any present, non-null value as text: strings as they are, everything else as JSON.
std::optional<QString> textOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    // A number 42 reads as the text "42" and true as "true", so a value of another type is kept
    // rather than lost.
    return QString::fromStdString(it->dump());
}

std::optional<Json> mapOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    // An array, a string or null counts as no map at all.
    if (it == object.end() || !it->is_object()) return std::nullopt;
    return *it;
}

}  // namespace

Json auditLogEntryToJson(const AuditLogEntry& entry) {
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // keys in the text. The row storage removes and restores some keys by name, so renaming one
    // here means renaming it there.
    Json object = Json::object();
    object["id"] = qtext(entry.id);
    object["module"] = qtext(entry.module);
    object["action"] = qtext(auditLogActionName(entry.action));
    object["actor"] = qtext(entry.actor);
    object["branch_id"] = qtext(entry.branchId);
    object["entity_id"] = qtext(entry.entityId);
    object["entity_label"] = qtext(entry.entityLabel);
    object["description"] = qtext(entry.description);
    object["created_at"] = qtext(toIsoLocal(entry.createdAt));
    object["before"] = optionalMap(entry.before);
    object["after"] = optionalMap(entry.after);
    return object;
}

AuditLogEntry auditLogEntryFromJson(const Json& object, TimePoint readTime) {
    AuditLogEntry entry;
    entry.id = textOf(object, "id").value_or(QString());
    entry.module = textOf(object, "module").value_or(QString());
    const auto actionName = textOf(object, "action");
    // A missing action and an unknown name both end up as update.
    entry.action = (actionName ? auditLogActionFromName(*actionName) : std::nullopt)
                       .value_or(AuditLogAction::update);
    // Only a missing or null actor becomes "system"; a stored empty text stays empty.
    entry.actor = textOf(object, "actor").value_or(QStringLiteral("system"));
    entry.branchId = textOf(object, "branch_id").value_or(QStringLiteral("branch-main"));
    entry.entityId = textOf(object, "entity_id").value_or(QString());
    entry.entityLabel = textOf(object, "entity_label").value_or(QString());
    entry.description = textOf(object, "description").value_or(QString());
    const auto createdAt = textOf(object, "created_at");
    entry.createdAt = (createdAt ? parseIso(*createdAt) : std::nullopt).value_or(readTime);
    entry.before = mapOf(object, "before");
    entry.after = mapOf(object, "after");
    return entry;
}

}  // namespace dovrel
