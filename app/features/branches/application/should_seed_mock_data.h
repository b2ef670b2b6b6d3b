#pragma once

#include "core/session/auth_session.h"

#include <optional>

namespace dovrel {

class ProviderContainer;

// The demo-seeding rule shared by the stores that can start from demo data: true without a
// session, for a session whose scope is not exactly "tenant", and for the local demo session;
// false for a real store session. Each store asks when it builds.
bool shouldSeedMockData(const std::optional<AuthSession>& session);

// The same for the current session, read without following it.
bool shouldSeedMockData(ProviderContainer& container);

}  // namespace dovrel
