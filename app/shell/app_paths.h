#pragma once

#include <QString>

namespace dovrel {

// The locations the redirect knows by name.
struct AppPaths {
    static QString login() { return QStringLiteral("/login"); }
    // Where a signed-in user whom no section admits stays.
    static QString noAccess() { return QStringLiteral("/no-access"); }
    // Where every new router starts.
    static QString initial() { return QStringLiteral("/dashboard/pos"); }
    static QString dashboardPrefix() { return QStringLiteral("/dashboard/"); }
};

}  // namespace dovrel
