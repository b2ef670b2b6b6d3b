#pragma once

#include "features/sync/data/sync_payload.h"

namespace dovrel {

class ProviderContainer;

// Hands each list of a read payload to the feature that owns it, one after the other:
// branches, categories, products, customers, roles, users, debt payments, then the payment
// methods and last the settings. A receiver's failure is thrown; the ones before it have
// applied. Users and roles stay local while their changes wait to be pushed.
void applySyncPayload(ProviderContainer& container, const SyncPayload& payload);

}  // namespace dovrel
