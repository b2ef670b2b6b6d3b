/*
 * Holds the users as state and mirrors them to one stored list through StoredRecordList. Each
 * change is published first and persisted second, because persist serialises the current state; if
 * the write throws, the new state is already visible and the caller has to reload. Bulk changes
 * are recorded as one event for all their ids. replaceAll merges the server's list with values
 * known only locally, unless user events are still pending.
 */
#include "features/users/application/users_controller.h"

#include "core/config/build_settings.h"
#include "core/utils/collection_utils.h"
#include "features/users/data/system_user_json.h"
#include "features/users/domain/built_in_users.h"
#include "features/users/users_log.h"
#include "shared/data/stored_json_reader.h"
#include "shared/data/user_password_codec.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace dovrel {

using Json = nlohmann::ordered_json;

UsersController::UsersController(ProviderContainer& container)
    : StateController(builtInSystemUsers()), stored_(container, storageKey, "users") {
    Json elements;
    bool needsWrite = false;
    switch (stored_.load(elements)) {
        // The built-in users stay in memory, and the stored document is left alone.
        case StoredRecordList::Load::unreadable: return;
        // A store without a list gets the built-in users written at once.
        case StoredRecordList::Load::absent: needsWrite = true; break;
        case StoredRecordList::Load::list:
            setState(stored_.readAll(elements, systemUserFromJson));
            // Passwords left in the clear by an older version are protected at once.
            needsWrite = std::any_of(elements.begin(), elements.end(), [](const Json& e) {
                // Elements that do not decode are written back just as they were, so a rewrite
                // would not protect their passwords. Counting them would cause a useless write at
                // each start.
                return holdsClearPassword(e) && systemUserFromJson(e).has_value();
            });
            break;
    }
    if (!needsWrite) return;
    try {
        persist();
    } catch (const std::exception& e) {
        // Only logged, so the controller is still built with the users it has.
        qCWarning(logUsers, "the users could not be written: %s", e.what());
    }
}

// Call it after setState. Without a type it writes the list alone, with no event for the next
// push.
void UsersController::persist(const char* type, const Json& payload) {
    Json list = Json::array();
    for (const SystemUser& user : state()) list.push_back(systemUserToJson(user));
    stored_.writeWithEvent(std::move(list), QString::fromLatin1(type),
                           type ? &payload : nullptr);
}

// Returns an edited copy and leaves the state to the caller. Ids that no user has are skipped.
QList<SystemUser> UsersController::changed(const QStringList& ids,
                                           const SystemUser::Changes& change) const {
    QList<SystemUser> users = state();
    for (SystemUser& user : users) {
        if (ids.contains(user.id)) user = user.copyWith(change);
    }
    return users;
}

void UsersController::addUser(const SystemUser& user) {
    QList<SystemUser> users = state();
    users.append(user);
    setState(std::move(users));
    // The payload is the whole user, in the same form as its element in the stored list.
    persist("system_user_added", systemUserToJson(user));
}

void UsersController::updateUser(const SystemUser& user) {
    QList<SystemUser> users = state();
    // An unknown id replaces nothing, but the list is still written and the event recorded.
    std::replace_if(users.begin(), users.end(),
                    [&](const SystemUser& u) { return u.id == user.id; }, user);
    setState(std::move(users));
    persist("system_user_updated", systemUserToJson(user));
}

void UsersController::deleteUser(const QString& id) {
    // Taken before the removal, because the event carries the username too.
    const auto removed =
        firstWhereOrNull(state(), [&](const SystemUser& u) { return u.id == id; });
    QList<SystemUser> users = state();
    users.removeIf([&](const SystemUser& u) { return u.id == id; });
    setState(std::move(users));
    if (!removed) {
        // No user had this id, so no event is recorded.
        persist();
        return;
    }
    Json payload = Json::object();
    payload["id"] = removed->id.toStdString();
    payload["username"] = removed->username.toStdString();
    persist("system_user_deleted", payload);
}

void UsersController::toggleUsers(const QStringList& ids, bool isActive) {
    SystemUser::Changes change;
    change.isActive = isActive;
    setState(changed(ids, change));
    // Suspending u1 and u2 together records a single event that names both ids, with is_active
    // false.
    Json payload = Json::object();
    payload["user_ids"] = jsonTextList(ids);
    payload["is_active"] = isActive;
    persist("system_users_toggled", payload);
}

void UsersController::changePassword(const QString& id, const QString& password) {
    SystemUser::Changes change;
    change.password = password;
    setState(changed({id}, change));
    // The event only says that it changed; the password goes with the pushed list.
    Json payload = Json::object();
    payload["user_id"] = id.toStdString();
    persist("system_user_password_changed", payload);
}

void UsersController::changeRoleForUsers(const QStringList& ids, const QString& roleId) {
    SystemUser::Changes change;
    change.roleId = roleId;
    setState(changed(ids, change));
    Json payload = Json::object();
    payload["user_ids"] = jsonTextList(ids);
    payload["role_id"] = roleId.toStdString();
    persist("system_users_role_changed", payload);
}

void UsersController::setPermissionOverrides(const QString& id, const QStringList& permissions) {
    SystemUser::Changes change;
    // Replaces the previous extra permissions as a whole, and the event carries the full new list.
    change.permissionOverrides = permissions;
    setState(changed({id}, change));
    Json payload = Json::object();
    payload["user_id"] = id.toStdString();
    payload["permissions"] = jsonTextList(permissions);
    persist("system_user_permissions_changed", payload);
}

bool UsersController::replaceAll(const QList<SystemUser>& users) {
    // Local changes that the server has not taken yet must survive a bootstrap or pull.
    const QStringList userEventPrefixes = {QStringLiteral("system_user_"),
                                           QStringLiteral("system_users_")};
    // Both prefixes are needed: "system_users_toggled" does not start with "system_user_", since
    // an "s" stands where the underscore would be.
    if (stored_.hasPendingEvents(userEventPrefixes)) {
        qCInfo(logUsers, "the server's users wait until the local user changes are pushed");
        return false;
    }
    const QString defaultPassword = BuildSettings::defaultUserPassword();
    QList<SystemUser> merged;
    merged.reserve(users.size());
    // The incoming list decides who exists and in which order; a local user it does not name is
    // dropped.
    for (const SystemUser& incoming : users) {
        const auto local =
            firstWhereOrNull(state(), [&](const SystemUser& u) { return u.id == incoming.id; });
        SystemUser user = incoming;
        if (local) {
            // Zero counts as not supplied: an incoming 0 keeps a local salary of 3000, while an
            // incoming 2500 replaces it. The working days follow the same rule.
            if (user.salaryMonthly == 0) user.salaryMonthly = local->salaryMonthly;
            if (user.workingDays == 0) user.workingDays = local->workingDays;
            // An incoming default password does not overwrite the one set here. A user who is new
            // to this list keeps the incoming value.
            if (user.password == defaultPassword) user.password = local->password;
        }
        merged.append(std::move(user));
    }
    setState(std::move(merged));
    // Written without an event, so taking over the server's list does not itself block the next
    // replaceAll.
    persist();
    return true;
}

}  // namespace dovrel
