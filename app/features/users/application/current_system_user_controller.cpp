/*
 * Keeps the current user in step with two sources: a change in either the users or the session
 * runs recompute, which resolves the user anew from both states.
 */
#include "features/users/application/current_system_user_controller.h"

#include "features/auth/application/auth_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/current_user_rules.h"

namespace dovrel {

namespace {

std::optional<QString> sessionUsername(const AuthSessionController& session) {
    const auto& current = session.state();
    return current ? std::optional(current->username) : std::nullopt;
}

}  // namespace

CurrentSystemUserController::CurrentSystemUserController(ProviderContainer& container)
    : users_(container, usersProvider, this, [this](UsersController&) { recompute(); }),
      session_(container, authSessionProvider, this,
               [this](AuthSessionController&) { recompute(); }) {
    // Gives the first state once both watches exist, as recompute reads both.
    recompute();
}

void CurrentSystemUserController::recompute() {
    auto next =
        resolveCurrentSystemUser(users_.current().state(), sessionUsername(session_.current()));
    // An equal result skips setState, so a change that leaves the user the same sets nothing.
    if (next != state()) setState(std::move(next));
}

}  // namespace dovrel
