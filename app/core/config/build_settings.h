#pragma once

#include <QString>

namespace dovrel {

// Values fixed when the program is built (CMake cache variables), never written in code.
struct BuildSettings {
    // The token of the local demo session.
    static QString localDemoToken();
    // The environment name, e.g. "production" or "development".
    static QString environment();
    // "true", "false", or any other text to follow the environment.
    static QString localDemoFallback();
    // The platform API server used when no address is stored.
    static QString defaultApiBaseUrl();
    // The six-digit password of the built-in users.
    static QString defaultUserPassword();
};

}  // namespace dovrel
