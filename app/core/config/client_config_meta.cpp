/*
 * Records how a configuration fetch ended as key-value metadata. A failure writes one error entry
 * and leaves early; a success writes the addresses and switches, then the time and source, and
 * finally resets the error. Both branches use one timestamp taken at the start.
 */
#include "core/config/client_config_meta.h"

#include "core/database/local_database_service.h"
#include "core/platform/platform_services.h"
#include "core/utils/date_time.h"

namespace dovrel {

namespace {

// setMeta is given texts, so a switch is stored as "1" or "0".
QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

void recordClientConfigFetch(LocalDatabaseService& database,
                             const std::optional<ClientConnectivityConfig>& config,
                             const QString& sourceBaseUrl) {
    const QString now = toIsoLocal(platform().clock->now());
    if (!config) {
        database.setMeta(QStringLiteral("client_config_last_error"),
                         QStringLiteral("client-config-fetch-failed:") + now);
        return;
    }
    database.setMeta(QStringLiteral("platform_url"), config->platformUrl);
    database.setMeta(QStringLiteral("api_base_url"), config->apiBaseUrl);
    database.setMeta(QStringLiteral("downloads_base_url"), config->downloadsBaseUrl);
    database.setMeta(QStringLiteral("updates_manifest_url"), config->updatesManifestUrl);
    database.setMeta(QStringLiteral("backup_api_url"), config->backupApiUrl);
    database.setMeta(QStringLiteral("maintenance_mode"), flag(config->maintenanceMode));
    database.setMeta(QStringLiteral("force_client_config_refresh"),
                     flag(config->forceClientConfigRefresh));
    database.setMeta(QStringLiteral("client_config_last_good_at"), now);
    database.setMeta(QStringLiteral("client_config_last_source"), sourceBaseUrl);
    // Comes with each success, so that the error of an earlier failed fetch does not outlive it.
    database.setMeta(QStringLiteral("client_config_last_error"), QString());
}

}  // namespace dovrel
