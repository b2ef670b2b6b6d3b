#pragma once

#include "core/session/auth_session.h"
#include "core/session/auth_session_controller.h"
#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/auth/domain/auth_config.h"
#include "features/auth/domain/auth_state.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace dovrel {

class LocalDatabaseService;
class ProviderContainer;

// Who is signed in, as the screens see it. Restores the stored session at start and checks it
// with the server, signs in and out, refuses sessions this program may not use (each with a
// message for the login screen) and follows every change of the session store. Failures become
// state; nothing is thrown to callers.
class AuthController final : public StateController<AuthState> {
    Q_OBJECT
public:
    // The router's refresh; one slot, told of every sign-in, sign-out and refusal.
    using Listener = std::shared_ptr<const std::function<void()>>;

    explicit AuthController(ProviderContainer& container);

    // True once the session is stored and the state is authenticated; false with the reason in
    // errorMessage.
    QCoro::Task<bool> login(QString baseUrl, QString username, QString password);
    QCoro::Task<> logout();
    // Ends the session with a message for the login screen (the server no longer accepts it).
    void invalidateSession(const QString& message);

    // Replaces any listener in the slot.
    void addListener(Listener listener);
    // Empties the slot only when it holds this same listener.
    void removeListener(const Listener& listener);

Q_SIGNALS:
    // A store session with a server token has just been signed in or restored: its first sync
    // is due. The sync controller starts its bootstrap from here.
    void syncBootstrapRequested();

private:
    QCoro::Task<> restore();
    void onSessionChanged(const std::optional<AuthSession>& next);
    QCoro::Task<> validateRemoteSession();
    void clearInvalidSession(const QString& message, const QString& baseUrl);
    void clearLater(const AuthSession& refused, const QString& message, const QString& baseUrl);
    QCoro::Task<> refreshClientConnectivity(QString baseUrl);
    void applySession(const AuthSession& session);
    void requestSyncFor(const AuthSession& session);
    void recordSessionAudit(const AuthSession& session, bool login);
    void publish(const AuthState::Changes& changes);
    void notify();
    AuthSessionController& sessions();
    LocalDatabaseService& database();

    ProviderContainer& container_;
    AuthConfig config_;
    ProviderWatch<AuthSessionController> sessionWatch_;
    std::optional<AuthSession> lastSession_;
    Listener listener_;
    // Set once the restore has ended, a login succeeded, a logout ran or a session was refused.
    bool restored_ = false;
};

}  // namespace dovrel
