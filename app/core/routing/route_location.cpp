/*
 * Cuts a location at whichever of "?" and "#" comes first, then tidies the rest: "/a/?x=1#y" gives
 * "/a", and "?x=1" gives "/".
 */
#include "core/routing/route_location.h"

namespace dovrel {

QString routePathOf(QStringView location) {
    qsizetype end = location.size();
    for (const QChar stop : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = location.indexOf(stop);
        if (at >= 0 && at < end) end = at;
    }
    QStringView path = location.first(end);
    if (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path.isEmpty() ? QStringLiteral("/") : path.toString();
}

}  // namespace dovrel
