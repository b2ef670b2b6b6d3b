#pragma once

#include "features/users/domain/system_user.h"
#include "features/users/domain/user_role.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace dovrel {

// The first user whose user name equals the signed-in name, both in lower case.
std::optional<SystemUser> findSignedInUser(const QList<SystemUser>& users,
                                           const QString& sessionUsername);

// The user the program works for: the signed-in user when listed, else the user named exactly
// "admin", else the first user; none only for an empty list.
std::optional<SystemUser> resolveCurrentSystemUser(const QList<SystemUser>& users,
                                                   const std::optional<QString>& sessionUsername);

// The role's keys (first role with the user's role id) followed by the user's overrides,
// duplicates dropped. Empty without a user.
QStringList effectivePermissionKeys(const std::optional<SystemUser>& user,
                                    const QList<UserRole>& roles);

// The keys of the program's user. A signed-in user who is not in the list has none: they never
// borrow the rights of the fallback user.
QStringList effectivePermissionKeys(const QList<SystemUser>& users, const QList<UserRole>& roles,
                                    const std::optional<QString>& sessionUsername);

}  // namespace dovrel
