#pragma once

#include "core/config/client_connectivity_config.h"

#include <QString>

#include <optional>

namespace dovrel {

class LocalDatabaseService;

// Writes the outcome of a client-configuration fetch into app_meta. After a success every key
// of the configuration, the time and `sourceBaseUrl` exactly as it was passed to the fetch;
// after a failure (none) only "client_config_last_error", so the last good values stay.
void recordClientConfigFetch(LocalDatabaseService& database,
                             const std::optional<ClientConnectivityConfig>& config,
                             const QString& sourceBaseUrl);

}  // namespace dovrel
