#pragma once

#include "core/session/auth_session.h"

#include <optional>

namespace dovrel {

class PermissionAccess;

// What a tap on the header's sync chip or bell does.
enum class HeaderSyncTap {
    sync,           // a real server session whose user may sync
    toggleOffline,  // no session, or the local demo session
    none,           // a real server session whose user may not sync: the refusal is said
};

HeaderSyncTap headerSyncTap(const std::optional<AuthSession>& session,
                            const PermissionAccess& access);

}  // namespace dovrel
