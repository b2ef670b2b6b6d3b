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

bool answersAsReachable(const ApiException& e) {
    return e.statusCode() == 401 || e.statusCode() == 422;
}

}  // namespace

ConnectionDiagnosticsController::ConnectionDiagnosticsController(ProviderContainer& container,
                                                                 ApiClientOptions probeOptions)
    : container_(container), probeOptions_(std::move(probeOptions)) {
    probeOptions_.token.clear();
    probeOptions_.storeCode.clear();
    probeOptions_.storeUuid.clear();
}

QString ConnectionDiagnosticsController::failureMessage(const QString& reason, bool isProduction,
                                                        bool demoFallbackEnabled) {
    QString text = reason.trimmed();
    // "Server connection failed." must not end with two full stops.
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
    ConnectionDiagnosticsState testing = state();
    testing.status = ConnectionDiagnosticsStatus::testing;
    testing.message = QStringLiteral("جار فحص الاتصال بخادم API...");
    setState(std::move(testing));

    const std::optional<AuthSession> session = container_.read(authSessionProvider).state();
    const QString address =
        session ? session->baseUrl : container_.read(authControllerProvider).state().baseUrl;
    const bool realSession = session && session->isRealApiSession();

    std::optional<QString> success;
    QString reason;
    try {
        if (realSession) {
            // The session's own client: its address, token and store headers.
            co_await container_.read(apiClientProvider).get(QStringLiteral("/api/v1/me"));
            success = QStringLiteral("الخادم متصل والجلسة الحالية صالحة.");
        } else {
            const ApiClient probe(address, probeOptions_);
            try {
                // The answer of a probe that was let in is of no use.
                co_await probe.post(
                    QStringLiteral("/api/v1/auth/login"),
                    nlohmann::ordered_json{{"username", "__check__"}, {"password", "__check__"}});
            } catch (const ApiException& e) {
                if (!answersAsReachable(e)) throw;
            }
            success = QStringLiteral("الخادم متاح ويستجيب لطلبات API.");
        }
    } catch (const ApiException& e) {
        reason = e.message();
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    }
    if (!self) co_return;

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
