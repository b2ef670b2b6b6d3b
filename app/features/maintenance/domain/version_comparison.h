#pragma once

#include "features/maintenance/domain/app_release_info.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// How published version texts ("v1.0.29", "1.0.28-beta", "1.0.28.1") are ordered.
class VersionComparison {
public:
    VersionComparison() = delete;

    // The numeric pieces before the first "-", one leading "v" dropped; a piece that is not a
    // number counts 0 ("v1.2.x-rc1" gives 1, 2, 0).
    static QList<int> splitVersion(const QString& version);
    // Everything after the first "-", trimmed and lower-cased; none without a "-".
    static std::optional<QString> preRelease(const QString& version);
    // 1, 0 or -1. Missing pieces count 0; at equal numbers a version without a pre-release is
    // the greater, two pre-releases compare by character code.
    static int compare(const QString& a, const QString& b);
    // Newer than the running version; at an equal version only a greater build number is.
    static bool isReleaseNewer(const AppReleaseInfo& release, const QString& currentVersion,
                               int currentBuildNumber);
};

}  // namespace dovrel
