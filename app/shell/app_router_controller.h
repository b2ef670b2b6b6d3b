#pragma once

#include "core/routing/app_router.h"
#include "core/session/auth_session_controller.h"
#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/auth/application/auth_controller.h"
#include "features/auth/domain/auth_state.h"
#include "features/users/application/permission_access_controller.h"
#include "shell/redirect_inputs.h"

#include <QPointer>

#include <memory>

namespace dovrel {

// Holds the router. Whenever the authentication state, the stored session or the permission
// set changes it builds a new one, whose redirect sees the new values: the new router starts
// at "/dashboard/pos", or where the user was when they stay signed in (a changed permission or
// a refreshed session does not move a signed-in user off a page they may still open). The
// authentication controller's signal makes the router ask its redirect again.
class AppRouterController final : public StateController<std::shared_ptr<AppRouter>> {
public:
    explicit AppRouterController(ProviderContainer& container);
    ~AppRouterController() override;

    AppRouter& router() const { return *state(); }
    // For screens: opens `location`, with `extra` for its page.
    bool go(const QString& location, const QVariant& extra = {}) {
        return router().go(location, extra);
    }

private:
    void update();
    void listenTo(AuthController& auth);

    std::shared_ptr<const RouteTable> table_;
    AuthController::Listener refresh_;
    QPointer<AuthController> listenedTo_;
    AuthState auth_{};
    RedirectInputs inputs_{};
    bool ready_ = false;
    ProviderWatch<AuthController> authWatch_;
    ProviderWatch<AuthSessionController> sessionWatch_;
    ProviderWatch<PermissionAccessController> accessWatch_;
};

}  // namespace dovrel
