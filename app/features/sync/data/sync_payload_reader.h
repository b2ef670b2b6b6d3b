#pragma once

#include "core/utils/date_time.h"
#include "features/sync/data/sync_payload.h"

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// Reads every known key of a bootstrap or pull answer, with no side effect. Throws
// SyncPayloadError for a list key that holds neither a list nor null, a bad element, or a
// "settings_pos" that is not an object.
SyncPayload readSyncPayload(const nlohmann::ordered_json& answer, TimePoint readTime);

}  // namespace dovrel
