/*
 * Fills an AuthConfig from AppConfig, replacing all three member defaults, so those defaults
 * matter only to a config built another way.
 */
#include "features/auth/domain/auth_config.h"

#include "core/config/app_config.h"

namespace dovrel {

AuthConfig AuthConfig::fromBuild() {
    AuthConfig config;
    config.production = AppConfig::isProduction();
    config.demoFallback = AppConfig::enableLocalDemoLoginFallback();
    config.defaultBaseUrl = AppConfig::defaultApiBaseUrl();
    return config;
}

}  // namespace dovrel
