/*
 * Stateless decisions over a session, the offline switch and a sync state: whether an exchange may
 * run, which status to show, and which server failure ends the session. The availability message
 * and the idle status both go through the tenant-session test, while the shown status makes its
 * own, looser check. Nothing is kept between calls, so the arguments alone decide each result.
 */
#include "features/sync/application/sync_session_rules.h"

namespace dovrel {

namespace {

bool isPlatform(const AuthSession& s) { return s.authScope == QLatin1String("platform"); }

}  // namespace

bool SyncSessionRules::hasTenantRemoteSession(const std::optional<AuthSession>& session,
                                              bool offline) {
    // The optional is tested before it is dereferenced, so a missing session gives false.
    return !offline && session && session->isRealApiSession() && !isPlatform(*session) &&
           session->hasTenantContext();
}

std::optional<QString> SyncSessionRules::availabilityError(
    SyncExchange exchange, const std::optional<AuthSession>& session, bool offline) {
    // Tested before the offline switch: with no session the login message comes back even when
    // offline. An offline, platform or storeless session then shares the one store-context message
    // below.
    if (!session) {
        switch (exchange) {
            case SyncExchange::bootstrap:
                return QStringLiteral("يجب تسجيل الدخول عبر API قبل تنفيذ bootstrap.");
            case SyncExchange::pull:
                return QStringLiteral("يجب تسجيل الدخول عبر API قبل تنفيذ pull.");
            case SyncExchange::push:
                return QStringLiteral("يجب تسجيل الدخول عبر API قبل رفع المبيعات المعلقة.");
        }
    }
    if (!hasTenantRemoteSession(session, offline)) return noStoreContextMessage;
    return std::nullopt;
}

SyncRuntimeStatus SyncSessionRules::idleStatus(const std::optional<AuthSession>& session,
                                               bool offline, bool syncedBefore) {
    if (!hasTenantRemoteSession(session, offline)) return SyncRuntimeStatus::offline;
    return syncedBefore ? SyncRuntimeStatus::ready : SyncRuntimeStatus::online;
}

SyncRuntimeStatus SyncSessionRules::shownStatus(const SyncState& state,
                                                const std::optional<AuthSession>& session,
                                                bool offline) {
    // Offline hides even a running or failed exchange; those two in turn come before the session
    // check, so a failure stays visible after the session is gone.
    if (offline) return SyncRuntimeStatus::offline;
    if (state.status == SyncRuntimeStatus::syncing || state.status == SyncRuntimeStatus::failed) {
        return state.status;
    }
    if (session && session->isRealApiSession() && !isPlatform(*session)) {
        // Either trace of an earlier sync is enough: a cursor without a sync time already gives
        // ready.
        return state.lastSyncAt || !state.cursor.isEmpty() ? SyncRuntimeStatus::ready
                                                           : SyncRuntimeStatus::online;
    }
    return SyncRuntimeStatus::offline;
}

std::optional<QString> SyncSessionRules::sessionEndingMessage(std::optional<int> statusCode,
                                                              const QString& message) {
    if (!statusCode) return std::nullopt;
    const QString lower = message.toLower();
    // The text decides as well as the code: a 404 saying "Store not found" ends the session, a 404
    // naming no store gives none.
    if ((*statusCode == 400 && lower.contains(QLatin1String("tenant context headers"))) ||
        (*statusCode == 404 &&
         (lower.contains(QStringLiteral("المتجر")) || lower.contains(QLatin1String("store"))))) {
        return staleStoreMessage;
    }
    if (*statusCode == 403) return message;
    return std::nullopt;
}

}  // namespace dovrel
