/*
 * Defines the provider that builds the auth repository from the container and the configuration
 * held by authConfigProvider, read when the repository is built.
 */
#pragma once

#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_config_provider.h"
#include "features/auth/data/auth_repository.h"

#include <memory>

namespace dovrel {

inline const Provider<AuthRepository> authRepositoryProvider{
    "authRepositoryProvider", [](ProviderContainer& c) {
        return std::make_unique<AuthRepository>(c, c.read(authConfigProvider));
    }};

}  // namespace dovrel
