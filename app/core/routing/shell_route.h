#pragma once

#include "core/routing/app_route.h"
#include "core/routing/shell_frame.h"

#include <functional>
#include <vector>

namespace dovrel {

// Routes whose pages are shown inside one frame.
struct ShellRoute {
    std::function<ShellFrame*()> build;
    std::vector<AppRoute> routes;
};

}  // namespace dovrel
