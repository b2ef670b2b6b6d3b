/*
 * Builds the effective permissions controller for its container and registers it in the store
 * scope, like the roles it watches.
 */
#pragma once

#include "core/state/provider.h"
#include "features/users/application/effective_permissions_controller.h"

namespace dovrel {

inline const Provider<EffectivePermissionsController> effectivePermissionsProvider{
    "effectivePermissionsProvider",
    [](ProviderContainer& c) { return std::make_unique<EffectivePermissionsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
