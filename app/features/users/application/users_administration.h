#pragma once

#include "features/users/domain/system_user.h"
#include "features/users/domain/user_role.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dovrel {

class ProviderContainer;

// What became of an action of the users screen: done, or refused or failed with the message
// the screen shows.
struct AdminOutcome {
    std::optional<QString> refusal;

    bool done() const { return !refusal; }
    static AdminOutcome ok() { return {}; }
    static AdminOutcome refused(QString message) { return {std::move(message)}; }
};

// The changes the users screen makes, each checked before it reaches the users and roles
// stores: deleting needs "records.delete", nobody deletes or suspends their own account, and no
// change may leave the store without an active user who can manage users. A change that could
// not be stored is reported, and the lists are read again from the store so that the screen
// shows what is stored. Never throws.
class UsersAdministration {
public:
    explicit UsersAdministration(ProviderContainer& container);

    // Whether the signed-in user holds "records.delete".
    bool canDelete() const;
    // The id of the user the program works for, if any.
    std::optional<QString> currentUserId() const;

    AdminOutcome addUser(const SystemUser& user);
    AdminOutcome updateUser(const SystemUser& user);
    // Why the user may not be deleted, if they may not; asked before the confirmation.
    std::optional<QString> deleteRefusal(const QString& id) const;
    AdminOutcome deleteUser(const QString& id);
    AdminOutcome toggleUsers(const QStringList& ids, bool isActive);
    AdminOutcome changePassword(const QString& id, const QString& password);
    AdminOutcome changeRoleForUsers(const QStringList& ids, const QString& roleId);
    AdminOutcome setPermissionOverrides(const QString& id, const QStringList& permissions);

    AdminOutcome addRole(const UserRole& role);
    AdminOutcome updateRole(const UserRole& role);
    // Why the role may not be deleted, if it may not; asked before the confirmation.
    std::optional<QString> deleteRoleRefusal(const QString& id) const;
    AdminOutcome deleteRole(const QString& id);
    AdminOutcome duplicateRole(const QString& id);

    // "user-" / "role-" and the clock's milliseconds, the next free number when taken.
    QString newUserId() const;
    QString newRoleId() const;

private:
    const QList<SystemUser>& users() const;
    const QList<UserRole>& roles() const;
    // Refuses when the lists after the change would lock the store out.
    std::optional<QString> wouldLockOut(const QList<SystemUser>& usersAfter,
                                        const QList<UserRole>& rolesAfter) const;
    AdminOutcome store(const std::function<void()>& change);

    ProviderContainer& container_;
};

}  // namespace dovrel
