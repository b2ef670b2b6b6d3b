/*
 * Turns five preprocessor macros into QString values. Each macro must expand to a string literal,
 * because QStringLiteral accepts nothing else, and the check below stops compilation when one is
 * not defined. Changing a value therefore means building again.
 */
#include "core/config/build_settings.h"

#if !defined(DOVREL_LOCAL_DEMO_TOKEN) || !defined(DOVREL_ENVIRONMENT) ||             \
    !defined(DOVREL_LOCAL_DEMO_FALLBACK) || !defined(DOVREL_DEFAULT_API_BASE_URL) || \
    !defined(DOVREL_DEFAULT_USER_PASSWORD)
#error "The build settings are set by the build"
#endif

namespace dovrel {

QString BuildSettings::localDemoToken() {
    return QStringLiteral(DOVREL_LOCAL_DEMO_TOKEN);
}

QString BuildSettings::environment() {
    return QStringLiteral(DOVREL_ENVIRONMENT);
}

QString BuildSettings::localDemoFallback() {
    return QStringLiteral(DOVREL_LOCAL_DEMO_FALLBACK);
}

QString BuildSettings::defaultApiBaseUrl() {
    return QStringLiteral(DOVREL_DEFAULT_API_BASE_URL);
}

QString BuildSettings::defaultUserPassword() {
    return QStringLiteral(DOVREL_DEFAULT_USER_PASSWORD);
}

}  // namespace dovrel
