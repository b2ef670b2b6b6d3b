#pragma once

#include <QString>
#include <QStringView>

namespace dovrel {

// The configuration fixed when the program is built; it never changes while it runs.
class AppConfig {
public:
    AppConfig() = delete;

    static bool isProduction();
    // A local demo login may stand in for an unreachable server.
    static bool enableLocalDemoLoginFallback();
    static bool showDeveloperDiagnostics();
    static QString defaultApiBaseUrl();
    static QString defaultUpdatesManifestUrl();

    // The rules behind the values above, on given texts.
    static bool isProductionEnvironment(QStringView environment);
    static bool demoFallbackFromFlag(QStringView flag, bool isProduction);
    static QString updatesManifestUrlFor(const QString& apiBaseUrl);
};

}  // namespace dovrel
