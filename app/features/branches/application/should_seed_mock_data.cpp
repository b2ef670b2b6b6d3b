/*
 * Decides from the session whether a store starts with demo data.
 */
#include "features/branches/application/should_seed_mock_data.h"

#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"

namespace dovrel {

bool shouldSeedMockData(const std::optional<AuthSession>& session) {
    // The null test must come first, as the session is dereferenced right after it.
    if (!session || !session->isTenantSession()) return true;
    return session->isLocalDemo();
}

bool shouldSeedMockData(ProviderContainer& container) {
    return shouldSeedMockData(container.read(authSessionProvider).state());
}

}  // namespace dovrel
