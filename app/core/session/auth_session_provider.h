#pragma once

#include "core/session/auth_session_controller.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"

#include <memory>

namespace dovrel {

// Not store-scoped: the store-scope switch never resets it.
inline const Provider<AuthSessionController> authSessionProvider{
    "authSessionProvider",
    [](ProviderContainer& c) { return std::make_unique<AuthSessionController>(c); }};

}  // namespace dovrel
