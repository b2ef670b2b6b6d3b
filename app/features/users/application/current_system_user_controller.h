#pragma once

#include "core/session/auth_session_controller.h"
#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/users/application/users_controller.h"

#include <optional>

namespace dovrel {

// The user the program works for: the session's user when the store lists them, else "admin",
// else the first user; none for an empty list. Who may do what is decided by the effective
// permissions, which give an unlisted signed-in user nothing.
class CurrentSystemUserController final : public StateController<std::optional<SystemUser>> {
public:
    explicit CurrentSystemUserController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<UsersController> users_;
    ProviderWatch<AuthSessionController> session_;
};

}  // namespace dovrel
