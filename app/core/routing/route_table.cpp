/*
 * Scans the routes in order for a path; the result points into the table's vectors, so they must
 * not change while it is held.
 */
#include "core/routing/route_table.h"

namespace dovrel {

std::optional<RouteMatch> RouteTable::match(QStringView path) const {
    for (const AppRoute& route : routes) {
        if (auto params = route.pattern.match(path)) return RouteMatch{&route, false, *params};
    }
    for (const AppRoute& route : shell.routes) {
        if (auto params = route.pattern.match(path)) return RouteMatch{&route, true, *params};
    }
    return std::nullopt;
}

}  // namespace dovrel
