/*
 * Builds the users controller from the provider container it is handed, in the store scope.
 */
#pragma once

#include "core/state/provider.h"
#include "features/users/application/users_controller.h"

namespace dovrel {

inline const Provider<UsersController> usersProvider{
    "usersProvider", [](ProviderContainer& c) { return std::make_unique<UsersController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
