#pragma once

#include "core/network/api_client.h"
#include "core/state/provider.h"
#include "features/auth/domain/auth_session.h"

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

}  // namespace dovrel
