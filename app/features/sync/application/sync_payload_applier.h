#pragma once

#include "features/sync/data/sync_payload.h"

#include <functional>

namespace dovrel {

class ProviderContainer;

// Hands each list of a read payload to the feature that owns it, one after the other:
// branches, categories with products, customers, roles, users, debt payments, then the
// payment methods and last the settings; then `alongside` (the run's own bookkeeping). All in one
// transaction, so the store takes the whole payload with its bookkeeping or none of it. Records
// made here that the server's lists lack stay, and customers whose sales or payments wait for
// the server keep their balance. On a failure the owners read their lists again from the store
// and the error is thrown. Users and roles stay local while their changes wait to be pushed.
// Once stored, the settings records read the server's settings.
void applySyncPayload(ProviderContainer& container, const SyncPayload& payload,
                      const std::function<void()>& alongside = {});

}  // namespace dovrel
