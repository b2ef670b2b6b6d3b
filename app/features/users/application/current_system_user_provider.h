#pragma once

#include "core/state/provider.h"
#include "features/users/application/current_system_user_controller.h"

namespace dovrel {

// Derived: follows the users and the session across a store-scope switch.
inline const Provider<CurrentSystemUserController> currentSystemUserProvider{
    "currentSystemUserProvider",
    [](ProviderContainer& c) { return std::make_unique<CurrentSystemUserController>(c); }};

}  // namespace dovrel
