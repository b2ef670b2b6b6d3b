#pragma once

#include "core/state/provider.h"
#include "features/auth/application/auth_controller.h"

#include <memory>

namespace dovrel {

// Not store-scoped: it follows the session store across store switches by itself.
inline const Provider<AuthController> authProvider{
    "authProvider", [](ProviderContainer& c) { return std::make_unique<AuthController>(c); }};

// The same provider under the name the screens use.
inline const Provider<AuthController>& authControllerProvider = authProvider;

}  // namespace dovrel
