#pragma once

#include "core/state/provider.h"
#include "features/auth/application/auth_session_controller.h"

namespace dovrel {

// Not store-scoped: the store-scope switch never resets it.
inline const Provider<AuthSessionController> authSessionProvider{
    "authSessionProvider",
    [](ProviderContainer& c) { return std::make_unique<AuthSessionController>(c); }};

}  // namespace dovrel
