#pragma once

#include "core/utils/date_time.h"
#include "features/sync/domain/offline_sync_job.h"
#include "shared/models/sale.h"

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// The sale as the queue keeps and the push sends it: eighteen keys in a fixed order. The shift,
// cashier, draft and manual-paid flags stay local.
nlohmann::ordered_json offlineSalePayload(const Sale& sale);

// A pending job for the sale, made at `now`, under "queue-sale-" and the sale id.
OfflineSyncJob offlineJobForSale(const Sale& sale, TimePoint now);

}  // namespace dovrel
