#pragma once

#include <QString>

namespace dovrel {

// Values fixed when the program is built (CMake cache variables), never written in code.
struct BuildSettings {
    // The token of the local demo session.
    static QString localDemoToken();
};

}  // namespace dovrel
