/*
 * Converts a user to the JSON object kept in storage and back. The two functions mirror each other
 * key by key, so a field added to one needs the same key in the other. The password is the one
 * field that changes form on the way: it is protected when written and unprotected when read.
 * Reading fills in defaults for missing values, but gives up on the whole record when a field in
 * the try block throws StoredRecordError or the password cannot be recovered.
 */
#include "features/users/data/system_user_json.h"

#include "core/config/build_settings.h"
#include "shared/data/stored_json_reader.h"
#include "shared/data/stored_record_error.h"
#include "shared/data/user_password_codec.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

Json systemUserToJson(const SystemUser& user) {
    // ordered_json keeps insertion order, so the order of these assignments is the key order in
    // the stored text.
    Json object = Json::object();
    object["id"] = jsonText(user.id);
    object["name"] = jsonText(user.name);
    object["username"] = jsonText(user.username);
    object["role_id"] = jsonText(user.roleId);
    object["branch_id"] = jsonText(user.branchId);
    object["salary_monthly"] = user.salaryMonthly;
    object["working_days"] = user.workingDays;
    object["is_active"] = user.isActive;
    object["phone"] = jsonOptionalText(user.phone);
    object["email"] = jsonOptionalText(user.email);
    object["notes"] = jsonOptionalText(user.notes);
    // A user without a login time still gets the key, holding null, so the set of keys is the same
    // for every record.
    object["last_login_at"] =
        user.lastLoginAt ? jsonText(toIsoLocal(*user.lastLoginAt)) : Json(nullptr);
    object["permission_overrides"] = jsonTextList(user.permissionOverrides);
    object["password"] = jsonText(protectUserPassword(user.password));
    return object;
}

std::optional<SystemUser> systemUserFromJson(const Json& object) {
    if (!object.is_object()) return std::nullopt;
    SystemUser u;
    try {
        u.id = storedText(object, "id").value_or(QString());
        u.name = storedText(object, "name").value_or(QString());
        u.username = storedText(object, "username").value_or(QString());
        // A record without a role becomes a cashier, the built-in role with the fewest
        // permissions.
        u.roleId = storedText(object, "role_id").value_or(QStringLiteral("cashier"));
        u.branchId = storedText(object, "branch_id").value_or(QStringLiteral("branch-main"));
        u.salaryMonthly = storedReal(object, "salary_monthly");
        u.workingDays = storedInt(object, "working_days");
        u.isActive = storedBool(object, "is_active", true);
        u.phone = storedText(object, "phone");
        u.email = storedText(object, "email");
        u.notes = storedText(object, "notes");
        const auto lastLogin = storedText(object, "last_login_at");
        u.lastLoginAt = lastLogin ? parseIso(*lastLogin) : std::nullopt;
        u.permissionOverrides = storedTextList(object, "permission_overrides");
    } catch (const StoredRecordError&) {
        return std::nullopt;
    }
    const auto stored = storedText(object, "password");
    // A record with no password gets the build's default one. A stored password that cannot be
    // read gives nullopt instead, and the user is then rejected rather than quietly given the
    // default.
    const auto password = stored ? readUserPassword(*stored) : BuildSettings::defaultUserPassword();
    if (!password) return std::nullopt;
    u.password = *password;
    return u;
}

}  // namespace dovrel
