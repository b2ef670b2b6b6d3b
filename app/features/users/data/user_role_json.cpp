/*
 * Converts a role to the JSON object kept in storage and back, the two functions mirroring each
 * other key by key. Missing texts are read as empty, but a StoredRecordError from any field
 * discards the whole role, so a half-read one never reaches the caller.
 */
#include "features/users/data/user_role_json.h"

#include "shared/data/stored_json_reader.h"
#include "shared/data/stored_record_error.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

Json userRoleToJson(const UserRole& role) {
    Json object = Json::object();
    object["id"] = jsonText(role.id);
    object["name"] = jsonText(role.name);
    object["description"] = jsonText(role.description);
    object["permissions"] = jsonTextList(role.permissions);
    object["is_system"] = role.isSystem;
    return object;
}

std::optional<UserRole> userRoleFromJson(const Json& object) {
    if (!object.is_object()) return std::nullopt;
    try {
        UserRole role;
        role.id = storedText(object, "id").value_or(QString());
        role.name = storedText(object, "name").value_or(QString());
        role.description = storedText(object, "description").value_or(QString());
        role.permissions = storedTextList(object, "permissions");
        // The fallback is false, so only a record that says so is read as a system role.
        role.isSystem = storedBool(object, "is_system", false);
        return role;
    } catch (const StoredRecordError&) {
        return std::nullopt;
    }
}

}  // namespace dovrel
