/*
 * Decides which user the program acts as and which permission keys follow from that. The overload
 * taking the whole user list checks the session name first, then resolves the user and hands them
 * to the other overload, which joins role and overrides. The fallback users therefore supply
 * permissions only when nobody is signed in.
 */
#include "features/users/domain/current_user_rules.h"

#include "core/utils/collection_utils.h"

namespace dovrel {

std::optional<SystemUser> findSignedInUser(const QList<SystemUser>& users,
                                           const QString& sessionUsername) {
    // Lowered once, outside the search, so a session name "Admin" finds the user "admin".
    const QString wanted = sessionUsername.toLower();
    return firstWhereOrNull(users,
                            [&](const SystemUser& u) { return u.username.toLower() == wanted; });
}

std::optional<SystemUser> resolveCurrentSystemUser(const QList<SystemUser>& users,
                                                   const std::optional<QString>& sessionUsername) {
    if (sessionUsername) {
        if (auto user = findSignedInUser(users, *sessionUsername)) return user;
    }
    if (auto admin = firstWhereOrNull(
            users, [](const SystemUser& u) { return u.username == QLatin1String("admin"); })) {
        return admin;
    }
    return firstOrNull(users);
}

QStringList effectivePermissionKeys(const std::optional<SystemUser>& user,
                                    const QList<UserRole>& roles) {
    if (!user) return {};
    QStringList keys;
    if (const auto role =
            firstWhereOrNull(roles, [&](const UserRole& r) { return r.id == user->roleId; })) {
        // Overrides only add to the role. A role with pos.access and overrides of pos.access and
        // reports.access give those two keys, once each. An unknown role id leaves just the
        // overrides.
        keys = role->permissions;
    }
    keys.append(user->permissionOverrides);
    keys.removeDuplicates();
    return keys;
}

QStringList effectivePermissionKeys(const QList<SystemUser>& users, const QList<UserRole>& roles,
                                    const std::optional<QString>& sessionUsername) {
    if (sessionUsername && !findSignedInUser(users, *sessionUsername)) return {};
    return effectivePermissionKeys(resolveCurrentSystemUser(users, sessionUsername), roles);
}

}  // namespace dovrel
