/*
 * Turns server answers into AuthSession values with the help of auth_payload, and login failures
 * into an ApiException worded by loginErrorMessage(). login() works from its arguments alone,
 * while validateCurrentSession() and logout() start from the session held by authSessionProvider
 * and send through the client held by apiClientProvider. Both of these return early, without a
 * request, when isLocalDemo() holds for the stored session.
 */
#include "features/auth/data/auth_repository.h"

#include "core/config/build_settings.h"
#include "features/auth/application/auth_providers.h"
#include "core/network/api_exception.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/auth/data/auth_payload.h"
#include "features/auth/domain/auth_messages.h"

#include <exception>

namespace dovrel {

namespace {

// Time comes from the platform's clock service, so whatever clock is installed there decides the
// savedAt of a demo session and the time given to the payload functions.
TimePoint now() { return platform().clock->now(); }

}  // namespace

AuthRepository::AuthRepository(ProviderContainer& container, AuthConfig config)
    : container_(container), config_(std::move(config)) {}

// Expects the user name already trimmed, as login() passes it. The comparison is exact: "admin"
// matches, "Admin" does not.
bool AuthRepository::demoFallbackApplies(const QString& username, const QString& password) const {
    return config_.demoFallback && username == QLatin1String("admin") &&
           password == BuildSettings::defaultUserPassword();
}

// The trimmed texts, the demo decision and the production flag are put in locals before the wait,
// because the handlers below run after it, when the repository may be gone. The password is passed
// on untrimmed.
QCoro::Task<AuthSession> AuthRepository::login(QString baseUrl, QString username,
                                               QString password) const {
    const QString url = baseUrl.trimmed();
    const QString user = username.trimmed();
    const bool demo = demoFallbackApplies(user, password);
    const bool production = config_.production;
    try {
        const nlohmann::ordered_json answer = co_await api_.login(url, user, password);
        co_return sessionFromLoginResponse(answer, url, user, now());
    } catch (const ApiException& e) {
        if (demo) co_return localDemoSession(url, now());
        // The status code is kept beside the new text, so callers can still tell a 401 from a 503.
        // The consistency errors of sessionFromLoginResponse() have no status and so get the
        // wording for an unreachable server.
        throw ApiException(loginErrorMessage(e, production), e.statusCode());
    } catch (const std::exception&) {
        // Reached for failures of another kind, such as the std::invalid_argument thrown when
        // "user" in the answer is not an object.
        if (demo) co_return localDemoSession(url, now());
        throw ApiException(
            QStringLiteral("تعذر تسجيل الدخول بسبب خطأ غير متوقع أثناء الاتصال بالخادم."));
    }
}

QCoro::Task<std::optional<AuthSession>> AuthRepository::validateCurrentSession() const {
    const std::optional<AuthSession> session = container_.read(authSessionProvider).state();
    if (!session || session->isLocalDemo()) co_return std::nullopt;
    // Refused before any request is sent: a platform session can't be restored here, whatever the
    // server would answer.
    if (session->authScope == QLatin1String("platform")) {
        throw ApiException(
            QStringLiteral("إدارة المنصة أصبحت متاحة من لوحة الويب فقط، ولا يمكن "
                           "استعادة هذه الجلسة داخل تطبيق سطح المكتب."));
    }
    // The session was copied above, so the answer is compared with the values held when the
    // request was sent, even if the provider changes during the wait.
    const nlohmann::ordered_json answer = co_await container_.read(apiClientProvider).get(mePath);
    co_return refreshedSessionFromMe(answer, *session, now());
}

QCoro::Task<> AuthRepository::logout() const {
    const std::optional<AuthSession> session = container_.read(authSessionProvider).state();
    if (!session || session->isLocalDemo() || session->authScope == QLatin1String("platform")) {
        co_return;
    }
    try {
        co_await api_.logout(container_.read(apiClientProvider));
    } catch (const std::exception&) {
        // The session ends here whatever the server says.
    }
}

// Builds the session without asking the server. Only the base URL and the time vary between calls;
// user, branch and scope are fixed.
AuthSession AuthRepository::localDemoSession(const QString& baseUrl, TimePoint at) {
    AuthSession s;
    s.accessToken = BuildSettings::localDemoToken();
    s.userId = 1;
    s.username = QStringLiteral("admin");
    s.displayName = QStringLiteral("System Admin");
    s.baseUrl = baseUrl;
    s.branchId = QStringLiteral("branch-main");
    s.branchName = QStringLiteral("الفرع الرئيسي");
    s.authScope = QStringLiteral("tenant");
    s.savedAt = at;
    return s;
}

}  // namespace dovrel
