#pragma once

#include <QHash>
#include <QString>

namespace dovrel {

struct AppRoute;

// The route that a path opens and the parameters it names.
struct RouteMatch {
    const AppRoute* route = nullptr;
    bool inShell = false;
    QHash<QString, QString> params{};
};

}  // namespace dovrel
