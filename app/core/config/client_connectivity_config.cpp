/*
 * Turns a server's JSON answer into a configuration. fromResponse first finds the section to read,
 * then resolves apiBaseUrl, and only after that the other addresses, since their defaults are
 * built from it. Wrongly typed containers throw, while single keys are read leniently.
 */
#include "core/config/client_connectivity_config.h"

#include "core/config/url_text.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

// The value as text; none when the key is absent or null.
std::optional<QString> textOf(const Json& section, const char* key) {
    const auto it = section.find(key);
    if (it == section.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    // A number, array or other non-text value becomes its JSON text, so 5 reads as "5"; invalid
    // UTF-8 is replaced instead of throwing.
    return QString::fromStdString(it->dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Absent and blank values both take the fallback, and either choice loses outer spaces and
// trailing slashes: " host/ " gives "host".
QString normalizedUrl(const std::optional<QString>& value, const QString& fallback) {
    const QString trimmed = value ? value->trimmed() : QString();
    return withoutTrailingSlashes(trimmed.isEmpty() ? fallback.trimmed() : trimmed);
}

// Only the JSON value true counts; a text "true" or a number does not.
bool flagOf(const Json& section, const char* key) {
    const auto it = section.find(key);
    return it != section.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

ClientConnectivityConfig ClientConnectivityConfig::fromResponse(const Json& response,
                                                                const QString& baseUrl) {
    // Points into the answer instead of copying it. On a value that is not an object find yields
    // the end, so an array as the whole answer leads to the defaults.
    const Json* root = &response;
    if (const auto data = response.find("data"); data != response.end() && !data->is_null()) {
        if (!data->is_object()) throw std::invalid_argument("client config: data is not an object");
        root = &*data;
    }
    // Stands in for a missing or null section, so the reads below need no null check and each key
    // takes its default.
    static const Json empty = Json::object();
    const Json* section = &empty;
    if (const auto found = root->find("connectivity"); found != root->end() && !found->is_null()) {
        if (!found->is_object()) {
            throw std::invalid_argument("client config: connectivity is not an object");
        }
        section = &*found;
    }

    ClientConnectivityConfig config;
    config.apiBaseUrl = normalizedUrl(textOf(*section, "api_base_url"), baseUrl);
    config.platformUrl = normalizedUrl(textOf(*section, "platform_url"),
                                       config.apiBaseUrl + QStringLiteral("/platform-admin"));
    config.downloadsBaseUrl =
        normalizedUrl(textOf(*section, "downloads_base_url"), config.apiBaseUrl);
    // Unlike the other addresses, a given manifest address keeps its trailing slashes.
    // AppConfig::updatesManifestUrlFor spells out the same default path, so the two must change
    // together.
    const QString manifest = textOf(*section, "updates_manifest_url").value_or(QString()).trimmed();
    config.updatesManifestUrl =
        manifest.isEmpty() ? config.apiBaseUrl + QStringLiteral("/api/app-updates/windows/latest")
                           : manifest;
    config.backupApiUrl = normalizedUrl(textOf(*section, "backup_api_url"), config.apiBaseUrl);
    config.maintenanceMode = flagOf(*section, "maintenance_mode");
    config.forceClientConfigRefresh = flagOf(*section, "force_client_config_refresh");
    return config;
}

}  // namespace dovrel
