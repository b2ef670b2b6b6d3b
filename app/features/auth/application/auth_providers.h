#pragma once

// The providers of this feature.

#include "core/network/api_client.h"
#include "core/session/auth_session.h"
#include "core/session/auth_session_provider.h"
#include "core/state/provider.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_controller.h"
#include "features/auth/data/auth_repository.h"
#include "features/auth/domain/auth_config.h"

#include <memory>
#include <optional>

namespace dovrel {

// The client for a session: its base address (else the built-in one) and token; the store
// headers only for a store session. Without a session: the built-in address and no token.
std::unique_ptr<ApiClient> apiClientForSession(const std::optional<AuthSession>& session);

// Builds the client of the current session; it is dropped when the session changes, so the
// next read builds one for the new session.
std::unique_ptr<ApiClient> buildSessionApiClient(ProviderContainer& container);

inline const Provider<ApiClient> apiClientProvider{"apiClientProvider", buildSessionApiClient};

inline const Provider<AuthConfig> authConfigProvider{
    "authConfigProvider",
    [](ProviderContainer&) { return std::make_unique<AuthConfig>(AuthConfig::fromBuild()); }};

// Not store-scoped: it follows the session store across store switches by itself.
inline const Provider<AuthController> authProvider{
    "authProvider", [](ProviderContainer& c) { return std::make_unique<AuthController>(c); }};

// The same provider under the name the screens use.
inline const Provider<AuthController>& authControllerProvider = authProvider;

inline const Provider<AuthRepository> authRepositoryProvider{
    "authRepositoryProvider", [](ProviderContainer& c) {
        return std::make_unique<AuthRepository>(c, c.read(authConfigProvider));
    }};

}  // namespace dovrel
