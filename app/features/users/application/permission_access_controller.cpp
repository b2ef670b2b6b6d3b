/*
 * Turns the effective permission keys into a PermissionAccess, once at construction and again
 * whenever the keys change.
 */
#include "features/users/application/permission_access_controller.h"

#include "features/users/application/users_providers.h"

namespace dovrel {

PermissionAccessController::PermissionAccessController(ProviderContainer& container)
    : permissions_(container, effectivePermissionsProvider, this,
                   [this](EffectivePermissionsController&) { recompute(); }) {
    recompute();
}

void PermissionAccessController::recompute() {
    const QStringList& keys = permissions_.current().state();
    // The set drops the order and any repeats of the keys.
    PermissionAccess next(QSet<QString>(keys.begin(), keys.end()));
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
