#pragma once

#include "core/session/auth_session.h"
#include "features/sync/domain/sync_exchange.h"
#include "features/sync/domain/sync_state.h"

#include <QString>

#include <optional>

namespace dovrel {

// When the sync engine may talk to the server, and what it shows meanwhile.
class SyncSessionRules {
public:
    SyncSessionRules() = delete;

    static inline const QString noStoreContextMessage =
        QStringLiteral("الجلسة الحالية لا تملك سياق tenant صالح للمزامنة.");
    static inline const QString staleStoreMessage = QStringLiteral(
        "بيانات المتجر المحلية لم تعد صالحة لهذه الجلسة. يرجى تسجيل الدخول من جديد.");

    // Offline mode off, a real server session outside the platform scope, naming a store.
    static bool hasTenantRemoteSession(const std::optional<AuthSession>& session, bool offline);
    // Why the exchange cannot run now; none when it can.
    static std::optional<QString> availabilityError(SyncExchange exchange,
                                                    const std::optional<AuthSession>& session,
                                                    bool offline);
    // The status of a controller at rest, from what it restored.
    static SyncRuntimeStatus idleStatus(const std::optional<AuthSession>& session, bool offline,
                                        bool syncedBefore);
    // What the header shows; unlike the idle status it does not ask for a store.
    static SyncRuntimeStatus shownStatus(const SyncState& state,
                                         const std::optional<AuthSession>& session, bool offline);
    // A server failure that means the session may no longer be used: the message to end it
    // with. None when the failure is only recorded.
    static std::optional<QString> sessionEndingMessage(std::optional<int> statusCode,
                                                       const QString& message);
};

}  // namespace dovrel
