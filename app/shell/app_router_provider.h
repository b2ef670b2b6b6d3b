#pragma once

#include "shell/app_router_controller.h"
#include "core/state/provider.h"

#include <memory>

namespace dovrel {

// Not store-scoped: it follows the store-scoped permission set by itself.
inline const Provider<AppRouterController> appRouterProvider{
    "appRouterProvider",
    [](ProviderContainer& c) { return std::make_unique<AppRouterController>(c); }};

}  // namespace dovrel
