#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace dovrel {

// Where the router is: the location as opened, its path, the path parameters of the matched
// route and the value handed along with the navigation.
struct RouteState {
    QString location{};
    QString path{};
    QHash<QString, QString> params{};
    QVariant extra{};

    // The path parameter, or "" when the route has none of that name.
    QString param(const QString& name) const { return params.value(name); }
};

}  // namespace dovrel
