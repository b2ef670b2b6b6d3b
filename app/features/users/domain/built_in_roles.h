#pragma once

#include "features/users/domain/user_role.h"

#include <QList>

namespace dovrel {

// The six system roles a new store starts with.
QList<UserRole> builtInUserRoles();

}  // namespace dovrel
