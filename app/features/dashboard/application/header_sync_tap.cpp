/*
 * The session is judged before the permission, so without a real server session a tap toggles
 * offline mode even for a user who may not sync.
 */
#include "features/dashboard/application/header_sync_tap.h"

#include "features/users/domain/permission_access.h"
#include "features/users/domain/permission_keys.h"

namespace dovrel {

HeaderSyncTap headerSyncTap(const std::optional<AuthSession>& session,
                            const PermissionAccess& access) {
    if (!session || !session->isRealApiSession()) return HeaderSyncTap::toggleOffline;
    return access.can(PermissionKeys::syncAccess) ? HeaderSyncTap::sync : HeaderSyncTap::none;
}

}  // namespace dovrel
