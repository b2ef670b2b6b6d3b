#include "shell/app_redirect.h"

#include "shared/navigation/app_sections.h"
#include "shell/app_paths.h"

namespace dovrel {

namespace {

// A store session that names no store cannot open one; the local demo session never does.
bool isBrokenStoreSession(const std::optional<AuthSession>& session) {
    return session && session->isTenantSession() && !session->isLocalDemo() &&
           !session->hasTenantContext();
}

std::optional<QString> goUnlessThere(QStringView path, const QString& target) {
    if (path == target) return std::nullopt;
    return target;
}

}  // namespace

std::optional<QString> appRedirect(QStringView path, const RedirectInputs& inputs) {
    const bool onLogin = path == AppPaths::login();
    if (inputs.status != AuthStatus::authenticated || isBrokenStoreSession(inputs.session)) {
        return goUnlessThere(path, AppPaths::login());
    }

    const AppSection fallback = inputs.access.defaultSection();
    // The default section is pos when nothing is allowed: sending the user there would be
    // refused again, so they stay on a page of their own.
    if (!inputs.access.canAccessSection(fallback)) return goUnlessThere(path, AppPaths::noAccess());

    const QString fallbackRoute = AppSections::route(fallback);
    if (onLogin || path == AppPaths::noAccess()) return fallbackRoute;
    if (path.startsWith(AppPaths::dashboardPrefix()) &&
        !inputs.access.canAccessSection(AppSections::fromLocation(path))) {
        return fallbackRoute;
    }
    return std::nullopt;
}

}  // namespace dovrel
