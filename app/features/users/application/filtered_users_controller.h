#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/users/application/user_roles_controller.h"
#include "features/users/application/users_controller.h"
#include "features/users/application/users_filters_controller.h"

namespace dovrel {

// The users the users screen shows: the users that pass its filter, recomputed whenever the
// users, the filter or the roles change.
class FilteredUsersController final : public StateController<QList<SystemUser>> {
public:
    explicit FilteredUsersController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<UsersController> users_;
    ProviderWatch<UsersFiltersController> filters_;
    ProviderWatch<UserRolesController> roles_;
};

}  // namespace dovrel
