#pragma once

#include "core/state/derived_controller.h"
#include "features/users/application/user_roles_controller.h"
#include "features/users/application/users_controller.h"
#include "features/users/application/users_filters_controller.h"
#include "features/users/domain/system_user.h"

#include <QList>

namespace dovrel {

// The users the users screen shows.
using FilteredUsersController =
    DerivedController<QList<SystemUser>, UsersController, UsersFiltersController,
                      UserRolesController>;

}  // namespace dovrel
