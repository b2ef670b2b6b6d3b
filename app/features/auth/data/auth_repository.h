#pragma once

#include "core/utils/date_time.h"
#include "features/auth/data/auth_api_service.h"
#include "features/auth/domain/auth_config.h"
#include "core/session/auth_session.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace dovrel {

class ProviderContainer;

// Signing in, checking and ending sessions with the platform API server. Keeps no state and
// stores nothing: the caller saves what it returns. Every failure is an ApiException. Each call
// reads what it needs before its first wait, so the repository may go while calls run.
class AuthRepository {
public:
    static inline const QString mePath = QStringLiteral("/api/v1/me");

    AuthRepository(ProviderContainer& container, AuthConfig config);

    // The session of a successful login. Failures carry the message the login screen shows;
    // with the demo fallback on, "admin" and the default password get the local demo session
    // instead of any failure.
    QCoro::Task<AuthSession> login(QString baseUrl, QString username, QString password) const;
    // The stored session refreshed from the server; none when there is nothing to check or
    // nothing changed. Server failures come as the client reports them, with their status.
    QCoro::Task<std::optional<AuthSession>> validateCurrentSession() const;
    // Tells the server the session ends; never fails.
    QCoro::Task<> logout() const;

    static AuthSession localDemoSession(const QString& baseUrl, TimePoint now);

private:
    bool demoFallbackApplies(const QString& username, const QString& password) const;

    ProviderContainer& container_;
    AuthConfig config_;
    AuthApiService api_;
};

}  // namespace dovrel
