/*
 * Derives the run's settings from the texts fixed in BuildSettings. The rules are separate
 * functions on plain texts, and the getters feed them the built-in values, so a rule can also be
 * run on other inputs. Diagnostics and the demo fallback both build on isProduction.
 */
#include "core/config/app_config.h"

#include "core/config/build_settings.h"
#include "core/config/url_text.h"

namespace dovrel {

bool AppConfig::isProduction() {
    static const bool value = isProductionEnvironment(BuildSettings::environment());
    return value;
}

bool AppConfig::enableLocalDemoLoginFallback() {
    static const bool value =
        demoFallbackFromFlag(BuildSettings::localDemoFallback(), isProduction());
    return value;
}

bool AppConfig::showDeveloperDiagnostics() {
    return !isProduction();
}

QString AppConfig::defaultApiBaseUrl() {
    return BuildSettings::defaultApiBaseUrl();
}

QString AppConfig::defaultUpdatesManifestUrl() {
    return updatesManifestUrlFor(defaultApiBaseUrl());
}

bool AppConfig::isProductionEnvironment(QStringView environment) {
    const QString name = environment.toString().toLower();
    return name == QLatin1String("production") || name == QLatin1String("prod");
}

// An explicit "true" or "false" wins after trimming and lowercasing, so " False " turns the
// fallback off in development too; other text enables it only outside production.
bool AppConfig::demoFallbackFromFlag(QStringView flag, bool isProduction) {
    const QString value = flag.trimmed().toString().toLower();
    if (value == QLatin1String("true")) return true;
    if (value == QLatin1String("false")) return false;
    return !isProduction;
}

QString AppConfig::updatesManifestUrlFor(const QString& apiBaseUrl) {
    return withoutTrailingSlashes(apiBaseUrl) + QStringLiteral("/api/app-updates/windows/latest");
}

}  // namespace dovrel
