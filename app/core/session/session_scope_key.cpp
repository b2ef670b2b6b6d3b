/*
 * Reduces a session to the text that is compared to detect a move to another store.
 */
#include "core/session/session_scope_key.h"

namespace dovrel {

QString sessionScopeKey(const std::optional<AuthSession>& session) {
    if (!session) return QStringLiteral("guest");
    if (session->authScope == QLatin1String("platform")) return QStringLiteral("platform");
    // With a blank uuid and the code " B7 ", the key is "B7".
    for (const QString* candidate : {&session->storeUuid, &session->storeCode, &session->storeId}) {
        const QString trimmed = candidate->trimmed();
        if (!trimmed.isEmpty()) return trimmed;
    }
    return QStringLiteral("tenant-") + QString::number(session->userId);
}

}  // namespace dovrel
