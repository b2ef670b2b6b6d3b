#pragma once

#include "core/session/auth_session.h"
#include "features/auth/domain/auth_status.h"
#include "features/users/domain/permission_access.h"

#include <optional>

namespace dovrel {

// What the redirect decides on: the authentication status, the stored session and the current
// user's permissions, as they were when the router was built.
struct RedirectInputs {
    AuthStatus status = AuthStatus::initializing;
    std::optional<AuthSession> session{};
    PermissionAccess access{};

    friend bool operator==(const RedirectInputs&, const RedirectInputs&) = default;
};

}  // namespace dovrel
