#pragma once

#include "features/sync/application/sync_download_job.h"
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

// The same for a download read and written in part on a worker (SyncDownloadJob): with the
// worker's connection as the store's, so that the other lists and `alongside` join the
// transaction in which the worker wrote the catalog's and the customers' rows; then `commit`
// ends it. The catalog and the customers publish what the worker planned, in this step: a list
// the same as the stored one is neither written nor published, and an owner not built yet reads
// the store once built. On a failure nothing is stored and the owners read their lists again.
void applySyncDownload(ProviderContainer& container, SyncDownloadJob::Ready& ready,
                       const std::function<void()>& alongside,
                       const std::function<void()>& commit);

}  // namespace dovrel
