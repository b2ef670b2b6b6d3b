#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// The release an update manifest names.
struct AppReleaseInfo {
    QString version;      // as published, possibly with a leading "v"
    int buildNumber = 0;  // 0 when the manifest gives none
    QString notes;        // never empty
    QString downloadUrl;  // empty when absent
    QString sha256;       // hexadecimal digest of the installer, empty when absent

    // Reads "latest" (under "data" and "updates" when they are objects); keys the release lacks
    // come from the level above it.
    static AppReleaseInfo fromResponse(const nlohmann::ordered_json& body);

    friend bool operator==(const AppReleaseInfo&, const AppReleaseInfo&) = default;
};

}  // namespace dovrel
