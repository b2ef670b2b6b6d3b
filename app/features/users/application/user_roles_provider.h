/*
 * Builds the roles controller, which loads its stored list at once, in the store scope.
 */
#pragma once

#include "core/state/provider.h"
#include "features/users/application/user_roles_controller.h"

namespace dovrel {

inline const Provider<UserRolesController> userRolesProvider{
    "userRolesProvider",
    [](ProviderContainer& c) { return std::make_unique<UserRolesController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
