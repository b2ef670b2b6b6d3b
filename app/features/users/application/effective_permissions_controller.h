#pragma once

#include "core/session/auth_session_controller.h"
#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/users/application/user_roles_controller.h"
#include "features/users/application/users_controller.h"

#include <QStringList>

namespace dovrel {

// The current user's permission keys: their role's, then their own extra ones. A signed-in user
// whom the store does not list has none.
class EffectivePermissionsController final : public StateController<QStringList> {
public:
    explicit EffectivePermissionsController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<UsersController> users_;
    ProviderWatch<UserRolesController> roles_;
    ProviderWatch<AuthSessionController> session_;
};

}  // namespace dovrel
