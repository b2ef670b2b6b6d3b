#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// The addresses and switches the platform API server publishes for its clients.
struct ClientConnectivityConfig {
    QString platformUrl;
    QString apiBaseUrl;
    QString downloadsBaseUrl;
    QString updatesManifestUrl;
    QString backupApiUrl;
    bool maintenanceMode = false;
    bool forceClientConfigRefresh = false;

    // Reads the "connectivity" section of an answer (under "data" when there is one); missing,
    // null or blank keys take defaults derived from `baseUrl`. Throws std::invalid_argument when
    // "data" or "connectivity" holds something other than an object or null.
    static ClientConnectivityConfig fromResponse(const nlohmann::ordered_json& response,
                                                 const QString& baseUrl);

    friend bool operator==(const ClientConnectivityConfig&,
                           const ClientConnectivityConfig&) = default;
};

}  // namespace dovrel
