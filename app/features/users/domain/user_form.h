#pragma once

#include "features/users/domain/system_user.h"
#include "features/users/domain/user_role.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace dovrel {

// What the user editor holds, as typed.
struct UserForm {
    QString name;
    QString username;
    QString roleId;
    QString branchId;
    QString phone;
    QString email;
    QString salary;
    QString workingDays;
    QString password;  // add mode only
    QString confirmation;
    QString notes;
    bool isActive = true;
};

// The message under each field that failed its check; none where it passed.
struct UserFormErrors {
    std::optional<QString> name;
    std::optional<QString> username;
    std::optional<QString> password;
    std::optional<QString> confirmation;

    bool passed() const { return !name && !username && !password && !confirmation; }
};

struct PasswordErrors {
    std::optional<QString> password;
    std::optional<QString> confirmation;

    bool passed() const { return !password && !confirmation; }
};

// At least six characters once trimmed; the confirmation must repeat the text exactly.
PasswordErrors checkPassword(const QString& password, const QString& confirmation);

// The editor's checks. A user name may not repeat another user's (ignoring case): sign-in finds
// a user by that name, so two would share one account. `editedId` is the user being edited.
UserFormErrors checkUserForm(const UserForm& form, bool addMode, const QList<SystemUser>& users,
                             const std::optional<QString>& editedId);

// The form of a user being edited, or of a new one (first role and branch, 26 days, active).
UserForm userFormFor(const std::optional<SystemUser>& user, const QString& firstRoleId,
                     const QString& firstBranchId);

// The user the form describes. Editing keeps the id, last login, own permissions and password;
// a new user takes `newId` and the trimmed password.
SystemUser userFromForm(const UserForm& form, const std::optional<SystemUser>& edited,
                        const QString& newId);

// The keys the per-user permissions dialog starts with: the role's and the user's own.
QSet<QString> startingPermissionKeys(const SystemUser& user, const QList<UserRole>& roles);

// The role editor's checks and result. Keys are saved in ascending order; a new role is custom.
std::optional<QString> roleNameError(const QString& name);
UserRole roleFromForm(const QString& name, const QString& description, const QSet<QString>& keys,
                      const std::optional<UserRole>& edited, const QString& newId);

// Keys in ascending string order.
QStringList sortedKeys(const QSet<QString>& keys);

}  // namespace dovrel
