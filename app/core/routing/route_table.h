#pragma once

#include "core/routing/app_route.h"
#include "core/routing/route_match.h"
#include "core/routing/shell_route.h"

#include <QStringView>

#include <optional>
#include <vector>

namespace dovrel {

// The ordered routes: the top-level ones are tried first, then the shell's, each list in its
// order; the first whose pattern matches the path wins.
struct RouteTable {
    std::vector<AppRoute> routes;
    ShellRoute shell;

    std::optional<RouteMatch> match(QStringView path) const;
};

}  // namespace dovrel
