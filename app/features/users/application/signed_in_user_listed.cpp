/*
 * Answers from the current session and user list, read through the container on each call, so
 * nothing is kept between calls.
 */
#include "features/users/application/signed_in_user_listed.h"

#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/current_user_rules.h"

namespace dovrel {

bool signedInUserIsListed(ProviderContainer& container) {
    const auto& session = container.read(authSessionProvider).state();
    // The session is tested first; without one the users are not read.
    return session &&
           findSignedInUser(container.read(usersProvider).state(), session->username).has_value();
}

}  // namespace dovrel
