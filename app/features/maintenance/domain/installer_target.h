#pragma once

#include "features/maintenance/domain/app_release_info.h"

#include <QString>

namespace dovrel {

// Where a downloaded installer goes and what it must look like before it may start.
class InstallerTarget {
public:
    InstallerTarget() = delete;

    // Smaller files are taken for broken downloads.
    static constexpr qint64 minimumBytes = 1024 * 1024;

    // "DOVREL_POS_" + the version with every character outside A-Z, a-z, 0-9, ".", "_" and "-"
    // made "_" + "_" + the build number (or "latest") + ".exe", whatever the address ends with.
    static QString fileName(const AppReleaseInfo& release);

    // The release's digest is present and equals the file's, in any letter case.
    static bool checksumMatches(const QString& expected, const QString& actual);
};

}  // namespace dovrel
