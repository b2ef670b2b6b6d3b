/*
 * Tells the kinds of session apart and builds changed copies. A session counts as a real API
 * session only when its token is neither empty nor the demo token from the build settings.
 */
#include "core/session/auth_session.h"

#include "core/config/build_settings.h"

namespace dovrel {

bool AuthSession::isLocalDemo() const { return accessToken == BuildSettings::localDemoToken(); }

bool AuthSession::isRealApiSession() const { return !accessToken.isEmpty() && !isLocalDemo(); }

AuthSession AuthSession::copyWith(const Changes& c, TimePoint newSavedAt) const {
    AuthSession s = *this;
    // An unset field keeps the old value; a set but empty string blanks it.
    if (c.username) s.username = *c.username;
    if (c.displayName) s.displayName = *c.displayName;
    if (c.branchId) s.branchId = *c.branchId;
    if (c.branchName) s.branchName = *c.branchName;
    if (c.storeId) s.storeId = *c.storeId;
    if (c.storeUuid) s.storeUuid = *c.storeUuid;
    if (c.storeCode) s.storeCode = *c.storeCode;
    if (c.storeName) s.storeName = *c.storeName;
    s.savedAt = newSavedAt;
    return s;
}

}  // namespace dovrel
