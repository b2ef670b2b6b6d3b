/*
 * Declares the last step from users, roles and session to access checks: one watch on the
 * effective permission keys runs recompute, which publishes a PermissionAccess when it differs.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/users/application/effective_permissions_controller.h"
#include "features/users/domain/permission_access.h"

namespace dovrel {

// The current user's PermissionAccess, following their effective permissions.
class PermissionAccessController final : public StateController<PermissionAccess> {
public:
    explicit PermissionAccessController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<EffectivePermissionsController> permissions_;
};

}  // namespace dovrel
