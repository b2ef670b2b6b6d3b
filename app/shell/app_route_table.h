#pragma once

#include "core/routing/route_table.h"

#include <memory>

namespace dovrel {

class ProviderContainer;

// The program's routes: the login page and the no-access page, then the dashboard shell with
// one route a screen and, last, "/dashboard/:section" for any other section.
std::shared_ptr<const RouteTable> buildAppRouteTable(ProviderContainer& container);

}  // namespace dovrel
