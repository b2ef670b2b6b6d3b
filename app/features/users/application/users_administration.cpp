/*
 * Passes the user and role changes of the users screen on to their controllers, after the checks
 * each one needs. Where a change could lock the store out, the method first builds the lists as
 * they would be afterwards and hands them to wouldLockOut; a refusal returns before anything is
 * touched. Accepted changes run inside store, which turns an exception into a refusal message.
 * Lists and rights are read through the container each time, not kept here.
 */
#include "features/users/application/users_administration.h"

#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/utils/collection_utils.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"
#include "features/users/domain/user_admin_rules.h"
#include "features/users/users_log.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace dovrel {

namespace {

// Counts up from the clock's milliseconds until no record has the id: with user-5000 and user-5001
// taken at 5000 it gives user-5002. The id is not reserved, so a second call before the record is
// added can return the same one.
template <typename Record>
QString freeId(const QString& prefix, const QList<Record>& records) {
    for (std::int64_t millis = millisSinceEpoch(platform().clock->now());; ++millis) {
        QString id = prefix + QString::number(millis);
        if (std::none_of(records.begin(), records.end(),
                         [&](const Record& r) { return r.id == id; })) {
            return id;
        }
    }
}

// Works on its own copy of the list, so the published state stays untouched while a change is only
// being tried. Ids that no user has are ignored.
QList<SystemUser> withChange(QList<SystemUser> users, const QStringList& ids,
                             const SystemUser::Changes& change) {
    for (SystemUser& user : users) {
        if (ids.contains(user.id)) user = user.copyWith(change);
    }
    return users;
}

}  // namespace

UsersAdministration::UsersAdministration(ProviderContainer& container) : container_(container) {}

const QList<SystemUser>& UsersAdministration::users() const {
    return container_.read(usersProvider).state();
}

const QList<UserRole>& UsersAdministration::roles() const {
    return container_.read(userRolesProvider).state();
}

bool UsersAdministration::canDelete() const {
    return container_.read(permissionAccessProvider).state().can(PermissionKeys::recordsDelete);
}

// Empty when there is no current system user; an empty result equals no id, so the comparisons
// with it simply fail.
std::optional<QString> UsersAdministration::currentUserId() const {
    const auto& user = container_.read(currentSystemUserProvider).state();
    return user ? std::optional(user->id) : std::nullopt;
}

QString UsersAdministration::newUserId() const { return freeId(QStringLiteral("user-"), users()); }

QString UsersAdministration::newRoleId() const { return freeId(QStringLiteral("role-"), roles()); }

// The rule receives the present lists as well as the future ones, so callers pass only what would
// change.
std::optional<QString> UsersAdministration::wouldLockOut(const QList<SystemUser>& usersAfter,
                                                         const QList<UserRole>& rolesAfter) const {
    return lockoutRefusal(users(), roles(), usersAfter, rolesAfter);
}

// The controllers publish a change before they write it, and the write may throw, for example when
// the stored document could not be read. Such an exception ends here as a refusal.
AdminOutcome UsersAdministration::store(const std::function<void()>& change) {
    try {
        change();
        return AdminOutcome::ok();
    } catch (const std::exception& e) {
        qCWarning(logUsers, "a change of the users or roles could not be stored: %s", e.what());
    }
    // The change was shown before it failed: read both lists again as they are stored.
    container_.invalidate(usersProvider);
    // Both lists are dropped because this method cannot tell which of them the change touched.
    container_.invalidate(userRolesProvider);
    return AdminOutcome::refused(UserAdminMessages::notStored);
}

// No trial list is needed, since the existing users and roles stay as they are.
AdminOutcome UsersAdministration::addUser(const SystemUser& user) {
    return store([&] { container_.read(usersProvider).addUser(user); });
}

AdminOutcome UsersAdministration::updateUser(const SystemUser& user) {
    const auto current = currentUserId();
    // Applies only to an update that leaves the account inactive; users may otherwise edit their
    // own record.
    if (!user.isActive && current == user.id) {
        return AdminOutcome::refused(UserAdminMessages::cannotDeactivateSelf);
    }
    QList<SystemUser> after = users();
    std::replace_if(after.begin(), after.end(),
                    [&](const SystemUser& u) { return u.id == user.id; }, user);
    // Asked for every update, not just a deactivation, because the edited record also carries the
    // role and the extra permissions.
    if (auto refusal = wouldLockOut(after, roles())) return AdminOutcome::refused(*refusal);
    return store([&] { container_.read(usersProvider).updateUser(user); });
}

std::optional<QString> UsersAdministration::deleteRefusal(const QString& id) const {
    // The refusals tied to this user and to the right to delete come first; only then is the list
    // without the user tried.
    if (auto refusal = userDeleteRefusal(id, currentUserId(), canDelete())) return refusal;
    QList<SystemUser> after = users();
    after.removeIf([&](const SystemUser& u) { return u.id == id; });
    return wouldLockOut(after, roles());
}

AdminOutcome UsersAdministration::deleteUser(const QString& id) {
    // Asked again even if the screen asked before its confirmation, as the lists or the rights may
    // have changed in between.
    if (auto refusal = deleteRefusal(id)) return AdminOutcome::refused(*refusal);
    return store([&] { container_.read(usersProvider).deleteUser(id); });
}

AdminOutcome UsersAdministration::toggleUsers(const QStringList& ids, bool isActive) {
    // Activating users skips both checks and goes straight to the controller.
    if (!isActive) {
        if (auto refusal = userDeactivateRefusal(ids, currentUserId())) {
            return AdminOutcome::refused(*refusal);
        }
        SystemUser::Changes change;
        change.isActive = false;
        // The whole batch is tried at once. Two users who could each be suspended alone are judged
        // as both suspended, and one refusal stops the change for all of them.
        if (auto refusal = wouldLockOut(withChange(users(), ids, change), roles())) {
            return AdminOutcome::refused(*refusal);
        }
    }
    return store([&] { container_.read(usersProvider).toggleUsers(ids, isActive); });
}

// Goes straight to store: a new password changes neither the active flag, the role nor the extra
// permissions.
AdminOutcome UsersAdministration::changePassword(const QString& id, const QString& password) {
    return store([&] { container_.read(usersProvider).changePassword(id, password); });
}

AdminOutcome UsersAdministration::changeRoleForUsers(const QStringList& ids,
                                                     const QString& roleId) {
    SystemUser::Changes change;
    change.roleId = roleId;
    // Moving users to another role can take the right to manage users from the last one who has
    // it.
    if (auto refusal = wouldLockOut(withChange(users(), ids, change), roles())) {
        return AdminOutcome::refused(*refusal);
    }
    return store([&] { container_.read(usersProvider).changeRoleForUsers(ids, roleId); });
}

AdminOutcome UsersAdministration::setPermissionOverrides(const QString& id,
                                                         const QStringList& permissions) {
    SystemUser::Changes change;
    // The given list becomes the user's complete set of extra permissions and is not added to the
    // old one.
    change.permissionOverrides = permissions;
    if (auto refusal = wouldLockOut(withChange(users(), {id}, change), roles())) {
        return AdminOutcome::refused(*refusal);
    }
    return store(
        [&] { container_.read(usersProvider).setPermissionOverrides(id, permissions); });
}

AdminOutcome UsersAdministration::addRole(const UserRole& role) {
    return store([&] { container_.read(userRolesProvider).addRole(role); });
}

AdminOutcome UsersAdministration::updateRole(const UserRole& role) {
    QList<UserRole> after = roles();
    // An edited role affects every user who holds it, so here the roles are the changed list and
    // the users stay as they are.
    std::replace_if(after.begin(), after.end(),
                    [&](const UserRole& r) { return r.id == role.id; }, role);
    if (auto refusal = wouldLockOut(users(), after)) return AdminOutcome::refused(*refusal);
    return store([&] { container_.read(userRolesProvider).updateRole(role); });
}

std::optional<QString> UsersAdministration::deleteRoleRefusal(const QString& id) const {
    const auto role = firstWhereOrNull(roles(), [&](const UserRole& r) { return r.id == id; });
    // An unknown id is not refused; deleteRole then goes on, and the controller finds nothing to
    // remove.
    if (!role) return std::nullopt;
    // value() gives 0 for a role that has no entry in the counts.
    return roleDeleteRefusal(*role, userCountsByRole(users()).value(id), canDelete());
}

AdminOutcome UsersAdministration::deleteRole(const QString& id) {
    if (auto refusal = deleteRoleRefusal(id)) return AdminOutcome::refused(*refusal);
    return store([&] { container_.read(userRolesProvider).deleteRole(id); });
}

// An unknown id adds nothing and still comes back as done.
AdminOutcome UsersAdministration::duplicateRole(const QString& id) {
    return store([&] { container_.read(userRolesProvider).duplicateRole(id); });
}

}  // namespace dovrel
