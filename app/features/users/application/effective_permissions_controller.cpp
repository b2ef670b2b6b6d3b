/*
 * Derives the signed-in user's permission keys from the users, the roles and the session. Each of
 * the three watches leads to the same recompute, which reads all three states afresh. The
 * constructor also calls it once, so the state does not wait for a first change.
 */
#include "features/users/application/effective_permissions_controller.h"

#include "features/auth/application/auth_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/current_user_rules.h"

namespace dovrel {

EffectivePermissionsController::EffectivePermissionsController(ProviderContainer& container)
    : users_(container, usersProvider, this, [this](UsersController&) { recompute(); }),
      roles_(container, userRolesProvider, this, [this](UserRolesController&) { recompute(); }),
      session_(container, authSessionProvider, this,
               [this](AuthSessionController&) { recompute(); }) {
    recompute();
}

void EffectivePermissionsController::recompute() {
    const auto& session = session_.current().state();
    // Without a session the username goes in as nullopt.
    QStringList next = effectivePermissionKeys(
        users_.current().state(), roles_.current().state(),
        session ? std::optional(session->username) : std::nullopt);
    // Watchers such as the router rebuild on every signal: only a real change is one.
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
