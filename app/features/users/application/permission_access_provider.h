/*
 * Builds the permission access controller for its container, in the same store scope as the
 * permissions it watches.
 */
#pragma once

#include "core/state/provider.h"
#include "features/users/application/permission_access_controller.h"

namespace dovrel {

inline const Provider<PermissionAccessController> permissionAccessProvider{
    "permissionAccessProvider",
    [](ProviderContainer& c) { return std::make_unique<PermissionAccessController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
