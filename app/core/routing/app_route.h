#pragma once

#include "core/routing/route_pattern.h"
#include "core/routing/route_state.h"

#include <QWidget>

#include <functional>

namespace dovrel {

// One entry of the route table: its path pattern and the page it shows. The page is built
// without a parent; whoever shows it takes it.
struct AppRoute {
    using PageBuilder = std::function<QWidget*(const RouteState&)>;

    RoutePattern pattern;
    PageBuilder build;
};

}  // namespace dovrel
