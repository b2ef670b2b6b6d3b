/*
 * Replaces the router when the authentication state, session or permissions change, and lets the
 * current one ask its redirect again when the authentication controller signals. Three watches
 * lead to update(), which compares their values with those behind the current router and builds
 * another only on a difference. The navigator's target, set in the constructor, leads to whichever
 * router is current.
 */
#include "shell/app_router_controller.h"

#include "core/routing/navigator.h"

#include "shell/app_paths.h"
#include "shell/app_redirect.h"
#include "shell/app_route_table.h"
#include "features/auth/application/auth_providers.h"
#include "features/users/application/users_providers.h"

namespace dovrel {

AppRouterController::AppRouterController(ProviderContainer& container)
    : table_(buildAppRouteTable(container)),
      refresh_(std::make_shared<const std::function<void()>>([this] {
          // The signal may come before the first router exists.
          if (state()) state()->refresh();
      })),
      authWatch_(container, authControllerProvider, this,
                 [this](AuthController& auth) {
                     listenTo(auth);
                     update();
                 }),
      sessionWatch_(container, authSessionProvider, this,
                    [this](AuthSessionController&) { update(); }),
      accessWatch_(container, permissionAccessProvider, this,
                   [this](PermissionAccessController&) { update(); }) {
    listenTo(authWatch_.current());
    ready_ = true;
    update();
    // Should the navigator outlive this controller, the guarded pointer makes a navigation return
    // false.
    container.read(navigatorProvider)
        .setTarget([self = QPointer<AppRouterController>(this)](const QString& location,
                                                                 const QVariant& extra) {
            return self ? self->go(location, extra) : false;
        });
}

AppRouterController::~AppRouterController() {
    if (listenedTo_) listenedTo_->removeListener(refresh_);
}

void AppRouterController::listenTo(AuthController& auth) {
    if (listenedTo_ == &auth) return;
    if (listenedTo_) listenedTo_->removeListener(refresh_);
    auth.addListener(refresh_);
    listenedTo_ = &auth;
}

void AppRouterController::update() {
    // A watch may fire while the later ones are still being set up.
    if (!ready_) return;
    const AuthState& auth = authWatch_.current().state();
    RedirectInputs inputs{auth.status, sessionWatch_.current().state(),
                          accessWatch_.current().state()};
    if (state() && auth == auth_ && inputs == inputs_) return;

    // inputs_ still holds the old router's values here, so this must come before they are
    // replaced. A session refresh on "/dashboard/customers" starts there again; a sign-out starts
    // at "/dashboard/pos", which the redirect turns into "/login".
    const bool staysSignedIn = state() && !state()->location().isEmpty() &&
                               inputs_.status == AuthStatus::authenticated &&
                               inputs.status == AuthStatus::authenticated;
    const QString start = staysSignedIn ? state()->location() : AppPaths::initial();
    const QVariant extra = staysSignedIn ? state()->state().extra : QVariant();
    auth_ = auth;
    inputs_ = inputs;
    // The redirect captures a copy, so each router keeps judging by the values it was built with.
    setState(std::make_shared<AppRouter>(
        table_, [inputs](QStringView path) { return appRedirect(path, inputs); }, start, extra));
}

}  // namespace dovrel
