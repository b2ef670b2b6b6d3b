/*
 * Makes the users screen's filter controller with its default state and ties it to the store
 * scope.
 */
#pragma once

#include "core/state/provider.h"
#include "features/users/application/users_filters_controller.h"

namespace dovrel {

inline const Provider<UsersFiltersController> usersFiltersProvider{
    "usersFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<UsersFiltersController>(); },
    ProviderScope::Store};

}  // namespace dovrel
