#pragma once

#include "core/state/provider.h"
#include "features/users/application/filtered_users_controller.h"

namespace dovrel {

// Derived: follows the store-scoped providers it watches across a store-scope switch.
inline const Provider<FilteredUsersController> filteredUsersProvider{
    "filteredUsersProvider",
    [](ProviderContainer& c) { return std::make_unique<FilteredUsersController>(c); }};

}  // namespace dovrel
