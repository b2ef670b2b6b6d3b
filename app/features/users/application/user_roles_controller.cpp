/*
 * Holds the roles as state and mirrors them to one stored list. A change edits a copy of the list,
 * publishes it with setState and then calls persist, which serialises state(); the order matters,
 * since persisting first would store the old list. replaceAll takes over a whole list, but only
 * while no role event is pending.
 */
#include "features/users/application/user_roles_controller.h"

#include "core/platform/platform_services.h"
#include "core/utils/collection_utils.h"
#include "features/users/data/user_role_json.h"
#include "features/users/domain/built_in_roles.h"
#include "features/users/users_log.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace dovrel {

using Json = nlohmann::ordered_json;

UserRolesController::UserRolesController(ProviderContainer& container)
    : StateController(builtInUserRoles()), stored_(container, storageKey, "roles") {
    Json elements;
    switch (stored_.load(elements)) {
        // The built-in roles stay in memory and nothing is written; a later change is published
        // but its persist throws.
        case StoredRecordList::Load::unreadable: return;
        case StoredRecordList::Load::list:
            // A stored empty list is still a list: it leaves no roles and does not bring back the
            // built-in ones.
            setState(stored_.readAll(elements, userRoleFromJson));
            return;
        case StoredRecordList::Load::absent: break;
    }
    try {
        // A failure here is only logged, so the controller still starts with the built-in roles.
        persist();
    } catch (const std::exception& e) {
        qCWarning(logUsers, "the roles could not be written: %s", e.what());
    }
}

// Without a type the payload pointer is null, and the list is written with no event.
void UserRolesController::persist(const char* type, const Json& payload) {
    Json list = Json::array();
    for (const UserRole& role : state()) list.push_back(userRoleToJson(role));
    stored_.writeWithEvent(std::move(list), QString::fromLatin1(type),
                           type ? &payload : nullptr);
}

void UserRolesController::addRole(const UserRole& role) {
    QList<UserRole> roles = state();
    roles.append(role);
    setState(std::move(roles));
    persist("user_role_added", userRoleToJson(role));
}

void UserRolesController::updateRole(const UserRole& role) {
    QList<UserRole> roles = state();
    // When no role has this id the list stays the same, yet it is still written and the event
    // recorded.
    std::replace_if(roles.begin(), roles.end(),
                    [&](const UserRole& r) { return r.id == role.id; }, role);
    setState(std::move(roles));
    persist("user_role_updated", userRoleToJson(role));
}

void UserRolesController::deleteRole(const QString& id) {
    // Looked up before the removal, because the event needs the name as well as the id.
    const auto removed = firstWhereOrNull(state(), [&](const UserRole& r) { return r.id == id; });
    QList<UserRole> roles = state();
    roles.removeIf([&](const UserRole& r) { return r.id == id; });
    setState(std::move(roles));
    if (!removed) {
        // Nothing was removed, so there is no change to mark for the push; the list is written
        // alone.
        persist();
        return;
    }
    Json payload = Json::object();
    payload["id"] = removed->id.toStdString();
    payload["name"] = removed->name.toStdString();
    persist("user_role_deleted", payload);
}

// With role-5000 and role-5001 in the list and a clock at 5000, the result is role-5002.
QString UserRolesController::nextCopyId() const {
    // Two copies within one millisecond take the next free number.
    for (std::int64_t millis = millisSinceEpoch(platform().clock->now());; ++millis) {
        QString id = QStringLiteral("role-") + QString::number(millis);
        if (std::none_of(state().begin(), state().end(),
                         [&](const UserRole& r) { return r.id == id; })) {
            return id;
        }
    }
}

void UserRolesController::duplicateRole(const QString& id) {
    const auto original = firstWhereOrNull(state(), [&](const UserRole& r) { return r.id == id; });
    if (!original) return;
    // Everything but the id, the name and the system flag is taken over from the original.
    UserRole copy = *original;
    copy.id = nextCopyId();
    copy.name = original->name + QStringLiteral(" نسخة");
    copy.isSystem = false;
    QList<UserRole> roles = state();
    roles.append(copy);
    setState(std::move(roles));
    persist("user_role_duplicated", userRoleToJson(copy));
}

bool UserRolesController::replaceAll(const QList<UserRole>& roles) {
    // Local changes that the server has not taken yet must survive a bootstrap or pull.
    if (stored_.hasPendingEvents({QStringLiteral("user_role_")})) {
        qCInfo(logUsers, "the server's roles wait until the local role changes are pushed");
        return false;
    }
    setState(roles);
    // Written without an event: the list came from the server and need not be pushed back.
    persist();
    return true;
}

}  // namespace dovrel
