/*
 * Keeps the filtered user list in step with the users, the filters and the roles. A signal from
 * one of the three runs recompute, which filters the complete user list again instead of adjusting
 * the previous result.
 */
#include "features/users/application/filtered_users_controller.h"

#include "features/users/application/user_roles_provider.h"
#include "features/users/application/users_filters_provider.h"
#include "features/users/application/users_provider.h"
#include "features/users/domain/users_filter.h"

namespace dovrel {

FilteredUsersController::FilteredUsersController(ProviderContainer& container)
    : users_(container, usersProvider, this, [this](UsersController&) { recompute(); }),
      filters_(container, usersFiltersProvider, this,
               [this](UsersFiltersController&) { recompute(); }),
      roles_(container, userRolesProvider, this, [this](UserRolesController&) { recompute(); }) {
    recompute();
}

void FilteredUsersController::recompute() {
    QList<SystemUser> next = filterUsers(users_.current().state(), filters_.current().state(),
                                         roles_.current().state());
    // An equal list is not set again, so a change that leaves the result as it was is not
    // published.
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
