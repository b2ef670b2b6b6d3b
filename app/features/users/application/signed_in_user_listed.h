#pragma once

namespace dovrel {

class ProviderContainer;

// Whether the open store's user list names the signed-in user; false without a session.
bool signedInUserIsListed(ProviderContainer& container);

}  // namespace dovrel
