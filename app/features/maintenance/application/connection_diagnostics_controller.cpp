/*
 * Asks the API server for an answer and publishes the outcome as a status, a message and a time in
 * the controller's state. With a real API session the request goes through the session's client
 * and must succeed; otherwise a separate client posts a login whose refusal also counts as an
 * answer. Either path leaves a success text or a reason in locals, and one block at the end turns
 * them into the new state. The controller can be destroyed during the await, so its members are
 * not touched again until the guard has been checked.
 */
#include "features/maintenance/application/connection_diagnostics_controller.h"

#include "core/config/app_config.h"
#include "core/network/api_exception.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/maintenance/maintenance_log.h"

#include <QPointer>

#include <exception>

namespace dovrel {

namespace {

// Built outside the coroutine: GCC 12 cannot keep the literals of a braced list across an await.
nlohmann::ordered_json probeLoginBody() {
    return {{"username", "__check__"}, {"password", "__check__"}};
}

// Both statuses are given by a server that handled the login request. Another status, such as 500,
// stays a failure.
bool answersAsReachable(const ApiException& e) {
    return e.statusCode() == 401 || e.statusCode() == 422;
}

}  // namespace

ConnectionDiagnosticsController::ConnectionDiagnosticsController(ProviderContainer& container,
                                                                 ApiClientOptions probeOptions)
    : container_(container), probeOptions_(std::move(probeOptions)) {
    // Cleared even when the caller filled them in, so the probe goes out without a session's
    // identity.
    probeOptions_.token.clear();
    probeOptions_.storeCode.clear();
    probeOptions_.storeUuid.clear();
}

QString ConnectionDiagnosticsController::serverAddress(ProviderContainer& container) {
    const std::optional<AuthSession>& session = container.read(authSessionProvider).state();
    if (session) return session->baseUrl;
    if (container.exists(authControllerProvider)) {
        return container.read(authControllerProvider).state().baseUrl;
    }
    return container.read(authConfigProvider).defaultBaseUrl;
}

QString ConnectionDiagnosticsController::failureMessage(const QString& reason, bool isProduction,
                                                        bool demoFallbackEnabled) {
    // Trimmed before the loop, since a trailing space would hide the full stop: "timeout. "
    // becomes "timeout" and ends with one stop again.
    QString text = reason.trimmed();
    // A reason that ends with its own full stop does not get a second one.
    while (text.endsWith(QLatin1Char('.'))) text.chop(1);
    QString message = QStringLiteral("تعذر الوصول إلى API: ") + text + QLatin1Char('.');
    if (!isProduction && demoFallbackEnabled) {
        message += QStringLiteral(
            " الجلسة التجريبية المحلية متاحة فقط لأن demo fallback مفعّل في هذه البيئة.");
    }
    return message;
}

QCoro::Task<> ConnectionDiagnosticsController::testConnection() {
    QPointer<ConnectionDiagnosticsController> self(this);
    // A copy of the current state, so the time of the previous check stays in place while the new
    // one runs.
    ConnectionDiagnosticsState testing = state();
    testing.status = ConnectionDiagnosticsStatus::testing;
    testing.message = QStringLiteral("جار فحص الاتصال بخادم API...");
    setState(std::move(testing));

    const std::optional<AuthSession> session = container_.read(authSessionProvider).state();
    const QString address = serverAddress(container_);
    // Settled before the request: the catch block must judge the answer by the kind of request
    // sent, even if the user signs in or out meanwhile.
    const bool realSession = session && session->isRealApiSession();

    const QString reachable = QStringLiteral("الخادم متاح ويستجيب لطلبات API.");
    std::optional<QString> success;
    QString reason;
    try {
        if (realSession) {
            // The session's own client: its address, token and store headers.
            // Named before it is awaited: GCC 12 destroys the temporaries of an awaited
            // expression twice.
            QCoro::Task<nlohmann::ordered_json> asking =
                container_.read(apiClientProvider).get(QStringLiteral("/api/v1/me"));
            co_await std::move(asking);
            success = QStringLiteral("الخادم متصل والجلسة الحالية صالحة.");
        } else {
            // The answer of a probe that was let in is of no use.
            const ApiClient probe(address, probeOptions_);
            // The probe client is a local of the coroutine, so it outlives the request it started.
            QCoro::Task<nlohmann::ordered_json> probing =
                probe.post(QStringLiteral("/api/v1/auth/login"), probeLoginBody());
            co_await std::move(probing);
            success = reachable;
        }
    } catch (const ApiException& e) {
        // A refused probe login still proves the server answers.
        if (!realSession && answersAsReachable(e)) {
            // Not for a real session: there a 401 means the session was refused, which the user
            // has to see as a failure.
            success = reachable;
        } else {
            reason = e.message();
        }
    } catch (const std::exception& e) {
        // The technical text goes to the log only; the user gets a general one.
        qCWarning(logMaintenance, "the connection test failed: %s", e.what());
        reason = QStringLiteral("خطأ غير متوقع");
    }
    // The controller went away during the request, so there is no state left to update.
    if (!self) co_return;

    // Read afresh, because the earlier copy was moved into setState.
    ConnectionDiagnosticsState next = state();
    next.checkedAt = platform().clock->now();
    if (success) {
        next.status = ConnectionDiagnosticsStatus::success;
        next.message = *success;
    } else {
        qCInfo(logMaintenance, "the connection test failed: %s", qUtf8Printable(reason));
        next.status = ConnectionDiagnosticsStatus::failed;
        next.message = failureMessage(reason, AppConfig::isProduction(),
                                      AppConfig::enableLocalDemoLoginFallback());
    }
    setState(std::move(next));
}

}  // namespace dovrel
