#pragma once

#include <QString>

namespace dovrel {

// The build settings that signing in depends on; tests give their own.
struct AuthConfig {
    bool production = true;
    // A local demo login may stand in for a failed server login.
    bool demoFallback = false;
    // Used when no base URL is given or stored.
    QString defaultBaseUrl{};

    static AuthConfig fromBuild();
};

}  // namespace dovrel
