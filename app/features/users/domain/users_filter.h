#pragma once

#include "features/users/domain/system_user.h"
#include "features/users/domain/user_role.h"
#include "features/users/domain/users_filters_state.h"

#include <QList>

namespace dovrel {

// The users that pass the search text (name, user name, phone or role name, ignoring case) and
// the branch, role and status filters, in list order.
QList<SystemUser> filterUsers(const QList<SystemUser>& users, const UsersFiltersState& filters,
                              const QList<UserRole>& roles);

}  // namespace dovrel
