/*
 * Keeps the current session in step with the database. Loading, saving and clearing follow one
 * pattern: take the scope key of the old state, do the database work, then give the new session
 * and the old key to publish. A throw from the database comes before publish, so the state and the
 * loaded flag stay as they were.
 */
#include "core/session/auth_session_controller.h"

#include "core/database/local_database_provider.h"
#include "core/session/session_log.h"
#include "core/session/session_scope_key.h"
#include "core/state/provider_container.h"

#include <QDebug>

#include <stdexcept>

namespace dovrel {

AuthSessionController::AuthSessionController(ProviderContainer& container)
    : container_(container) {
    // Only runtime errors stop here; a logic error such as ProviderCycleError still leaves the
    // constructor.
    try {
        ensureLoaded();
    } catch (const std::runtime_error& e) {
        // The stored session stays where it is; the user starts signed out and the next
        // ensureLoaded tries again.
        qCWarning(logSession, "the stored session could not be loaded: %s", e.what());
    }
}

const std::optional<AuthSession>& AuthSessionController::ensureLoaded() {
    if (loaded_) return state();
    const QString keyBefore = sessionScopeKey(state());
    LocalDatabaseService* db = container_.read(localDatabaseProvider);
    std::optional<AuthSession> loaded = db->loadAuthSession();
    publish(std::move(loaded), keyBefore);
    return state();
}

void AuthSessionController::save(const AuthSession& session) {
    const QString keyBefore = sessionScopeKey(state());
    container_.read(localDatabaseProvider)->saveAuthSession(session);
    publish(session, keyBefore);
}

void AuthSessionController::clear() {
    const QString keyBefore = sessionScopeKey(state());
    container_.read(localDatabaseProvider)->clearAuthSession();
    publish(std::nullopt, keyBefore);
}

void AuthSessionController::publish(std::optional<AuthSession> session, const QString& keyBefore) {
    loaded_ = true;
    const QString keyAfter = sessionScopeKey(session);
    setState(std::move(session));
    // Comes after setState, so providers rebuilt by the switch find the new session.
    if (keyBefore != keyAfter) container_.refreshTenantScopedProviders();
}

}  // namespace dovrel
