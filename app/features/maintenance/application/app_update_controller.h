#pragma once

#include "core/state/state_controller.h"
#include "features/maintenance/domain/app_update_state.h"
#include "features/settings/domain/system_preferences.h"

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace dovrel {

class DownloadCancellation;
class ProviderContainer;

// Finds out whether a newer build has been published, downloads its installer with progress,
// verifies it and starts it. Nothing is stored: every run starts idle. Failures become state.
class AppUpdateController final : public StateController<AppUpdateState> {
public:
    static inline const QString manifestUrlMetaKey = QStringLiteral("updates_manifest_url");

    // Runs the first-use check once the controller stands, when the preferences ask for it.
    explicit AppUpdateController(ProviderContainer& container);
    ~AppUpdateController() override;

    // Never fails. A silent check leaves the visible state alone until it ends and keeps the
    // message when it fails.
    QCoro::Task<> checkForUpdates(bool silent = false);
    // The path of the started installer, or none (the reason is in the state). An installer
    // that fails any check is deleted.
    QCoro::Task<std::optional<QString>> downloadAndLaunchInstaller();
    // Stops a running download: no file is left and the release can be downloaded again.
    void cancelDownload();
    // After the automatic-check switch changed: a silent check when it is on and nothing was
    // checked in this run.
    void syncWithPreferences(const SystemPreferences& preferences);

private:
    void restoreAndMaybeCheck();
    QString resolveManifestUrl() const;
    // The installer's full path, its folder made when missing; the empty text when the folder
    // cannot be made.
    QString resolveDownloadTarget(const AppReleaseInfo& release) const;
    // Checks the file and starts it: the failure text, empty when it started. A file that fails
    // a check is deleted.
    QCoro::Task<QString> verifyAndStart(QString path, QString expectedSha256,
                                        std::shared_ptr<DownloadCancellation> cancellation);
    void showProgress(qint64 received, qint64 total);
    void failDownload(const QString& text);

    ProviderContainer& container_;
    bool restored_ = false;
    std::shared_ptr<DownloadCancellation> cancellation_;
};

}  // namespace dovrel
