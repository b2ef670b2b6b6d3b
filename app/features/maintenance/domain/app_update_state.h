#pragma once

#include "core/utils/date_time.h"
#include "features/maintenance/domain/app_release_info.h"
#include "features/maintenance/domain/app_update_status.h"

#include <QString>

#include <optional>

namespace dovrel {

struct AppUpdateState {
    // The running program's version; equal to the program's version block.
    static inline const QString runningVersion = QStringLiteral(DOVREL_PRODUCT_VERSION);
    static constexpr int runningBuildNumber = 29;

    AppUpdateStatus status = AppUpdateStatus::idle;
    QString currentVersion = runningVersion;
    int currentBuildNumber = runningBuildNumber;
    std::optional<AppReleaseInfo> latestRelease{};
    std::optional<TimePoint> lastCheckedAt{};  // local time of the last finished check
    double downloadProgress = 0.0;             // 0.0 to 1.0
    std::optional<QString> downloadedInstallerPath{};
    std::optional<QString> message{};

    // "فحص التحديثات" waits while a check or a download runs.
    bool mayCheck() const {
        return status != AppUpdateStatus::checking && status != AppUpdateStatus::downloading;
    }
    // "تنزيل التحديث" only for a release a check has just reported as newer.
    bool mayDownload() const { return latestRelease && status == AppUpdateStatus::available; }

    friend bool operator==(const AppUpdateState&, const AppUpdateState&) = default;
};

}  // namespace dovrel
