/*
 * Defines the provider of the sign-in configuration, built by AuthConfig::fromBuild() without
 * using the container.
 */
#pragma once

#include "core/state/provider.h"
#include "features/auth/domain/auth_config.h"

#include <memory>

namespace dovrel {

inline const Provider<AuthConfig> authConfigProvider{
    "authConfigProvider",
    [](ProviderContainer&) { return std::make_unique<AuthConfig>(AuthConfig::fromBuild()); }};

}  // namespace dovrel
