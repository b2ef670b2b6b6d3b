/*
 * Checks a published manifest for a newer release, then downloads, verifies and starts its
 * installer. A check leaves the release in the state, and the download works from that release, so
 * a check has to succeed first. Both are coroutines on the controller's thread: after an await
 * they test a QPointer before touching the controller, and they read the state afresh because it
 * may have changed meanwhile. The shared cancellation object links cancelDownload with the
 * transfer and the verification, and its presence also marks a download as running.
 */
#include "features/maintenance/application/app_update_controller.h"

#include "core/config/app_config.h"
#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/services/background_pool.h"
#include "core/state/provider_container.h"
#include "features/maintenance/application/maintenance_providers.h"
#include "features/maintenance/data/installer_file.h"
#include "features/maintenance/data/update_transport.h"
#include "features/maintenance/domain/installer_target.h"
#include "features/maintenance/domain/version_comparison.h"
#include "features/maintenance/maintenance_log.h"
#include "features/settings/application/settings_providers.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace dovrel {

namespace {

// The two prefixes are joined with a reason when a failure is shown; the texts after them are
// complete sentences, some of which serve as that reason.
const QString kCheckFailedPrefix = QStringLiteral("تعذر فحص التحديثات: ");
const QString kDownloadFailedPrefix = QStringLiteral("تعذر تنزيل التحديث الحالي: ");
const QString kIncompleteManifest = QStringLiteral("استجابة التحديث الحالية غير مكتملة.");
const QString kNoRelease = QStringLiteral("لا توجد حزمة تحديث جاهزة للتنزيل حاليًا.");
const QString kTooSmall = QStringLiteral("ملف التحديث الذي تم تنزيله ناقص أو تالف.");
const QString kChecksum =
    QStringLiteral("ملف التحديث الذي تم تنزيله لا يطابق البصمة الرسمية للإصدار.");
const QString kNotStarted = QStringLiteral("تعذر تشغيل ملف التحديث.");
const QString kReady = QStringLiteral(
    "تم تنزيل ملف التحديث وفتحه. أغلق البرنامج الحالي عند بدء التثبيت لإكمال التحديث.");
const QString kCancelled = QStringLiteral("تم إلغاء تنزيل التحديث.");

// A file that is already gone counts as removed. A failed deletion is logged and not reported, so
// the caller's own failure text still reaches the user.
void removeQuietly(const QString& path) {
    if (QFile::exists(path) && !QFile::remove(path)) {
        qCWarning(logMaintenance, "a rejected installer could not be deleted");
    }
}

}  // namespace

AppUpdateController::AppUpdateController(ProviderContainer& container)
    : StateController<AppUpdateState>(AppUpdateState{}), container_(container) {
    // Once the initial state is in place and the provider has handed the controller out.
    QTimer::singleShot(0, this, [this] { restoreAndMaybeCheck(); });
}

AppUpdateController::~AppUpdateController() = default;

// The flag limits the start-up check to one run. The task returned by checkForUpdates is dropped
// on purpose: a QCoro task starts at once and carries on without its handle.
void AppUpdateController::restoreAndMaybeCheck() {
    if (restored_) return;
    restored_ = true;
    if (container_.read(systemPreferencesProvider).state().autoCheckForUpdates) {
        checkForUpdates(true);
    }
}

// A failed check sets lastCheckedAt too, so turning the switch off and on again does not repeat
// it.
void AppUpdateController::syncWithPreferences(const SystemPreferences& preferences) {
    if (preferences.autoCheckForUpdates && !state().lastCheckedAt) checkForUpdates(true);
}

// A missing, blank or unreadable stored address leads to the built-in default. The exception is
// caught here, so a database error does not stop the check.
QString AppUpdateController::resolveManifestUrl() const {
    std::optional<QString> stored;
    try {
        stored = container_.read(localDatabaseProvider)->getMeta(manifestUrlMetaKey);
    } catch (const std::exception& e) {
        qCWarning(logMaintenance, "the stored manifest address could not be read: %s", e.what());
    }
    const QString address = stored.value_or(QString()).trimmed();
    return address.isEmpty() ? AppConfig::defaultUpdatesManifestUrl() : address;
}

// Fetches the manifest, parses it and compares versions; every failure ends up in one text that
// decides the outcome. On failure latestRelease is left alone, so a release found earlier can
// still be downloaded.
QCoro::Task<> AppUpdateController::checkForUpdates(bool silent) {
    QPointer<AppUpdateController> self(this);
    if (!silent) {
        AppUpdateState next = state();
        next.status = AppUpdateStatus::checking;
        next.message.reset();
        next.downloadedInstallerPath.reset();
        setState(std::move(next));
    }
    // A copy: the coroutine may outlive the container that holds the provider. Failures come
    // back as values: nothing is thrown across an await.
    const UpdateTransport transport = container_.read(updateTransportProvider);
    // Tasks are named before they are awaited: GCC 12 destroys the temporaries of an awaited
    // expression twice.
    QCoro::Task<ManifestAnswer> fetching = transport.fetchManifest(resolveManifestUrl());
    const ManifestAnswer answer = co_await std::move(fetching);
    // The controller may have been destroyed during the wait, and then neither its state nor its
    // container may be touched.
    if (!self) co_return;
    QString failure = answer.failure;
    AppReleaseInfo release;
    if (failure.isEmpty()) {
        release = AppReleaseInfo::fromResponse(answer.body);
        // An answer can arrive intact and still be useless: without a version there is nothing to
        // compare, and without an address nothing to download.
        if (release.version.isEmpty() || release.downloadUrl.isEmpty()) {
            failure = kIncompleteManifest;
        }
    }
    AppUpdateState next = state();
    next.lastCheckedAt = platform().clock->now();
    if (!failure.isEmpty()) {
        qCInfo(logMaintenance, "the update check failed: %s", qUtf8Printable(failure));
        // The status turns to failed after a silent check as well; what silence holds back is the
        // message.
        next.status = AppUpdateStatus::failed;
        if (!silent) next.message = kCheckFailedPrefix + failure;
        setState(std::move(next));
        co_return;
    }
    const bool newer =
        VersionComparison::isReleaseNewer(release, next.currentVersion, next.currentBuildNumber);
    next.status = newer ? AppUpdateStatus::available : AppUpdateStatus::upToDate;
    // The release is stored whether or not it is newer, and any earlier progress and installer
    // path are cleared because they may belong to another release.
    next.latestRelease = release;
    next.downloadProgress = 0.0;
    next.downloadedInstallerPath.reset();
    next.message = newer ? QStringLiteral("يوجد تحديث متاح للتنزيل: ") + release.version
                         : QStringLiteral("أنت تستخدم أحدث إصدار متاح حاليًا.");
    setState(std::move(next));
}

// Without a downloads folder the installer goes to "updates" inside the application's data folder.
// mkpath also succeeds when the folder already exists.
QString AppUpdateController::resolveDownloadTarget(const AppReleaseInfo& release) const {
    const StandardFolders& folders = *platform().folders;
    QString folder = folders.downloadsFolder();
    if (folder.isEmpty()) folder = QDir(folders.appDataFolder()).filePath(QStringLiteral("updates"));
    if (!QDir().mkpath(folder)) return QString();
    return QDir(folder).filePath(InstallerTarget::fileName(release));
}

// Turns byte counts into a fraction from 0 to 1. An unknown total, given as zero or less, counts
// as 0.0, and receiving 1030 of 1000 is held at 1.0.
void AppUpdateController::showProgress(qint64 received, qint64 total) {
    const double progress =
        total > 0 ? std::clamp(static_cast<double>(received) / static_cast<double>(total), 0.0, 1.0)
                  : 0.0;
    // A report that arrives after the download ended changes nothing; every reported chunk
    // would redraw the screen, a visible step is enough.
    if (state().status != AppUpdateStatus::downloading) return;
    // Steps under half a percent are dropped: after 0.500, a report of 0.503 is ignored and 0.506
    // is shown. A finished transfer passes even when its last step is smaller.
    if (std::abs(progress - state().downloadProgress) < 0.005 && progress < 1.0) return;
    AppUpdateState next = state();
    next.status = AppUpdateStatus::downloading;
    next.downloadProgress = progress;
    setState(std::move(next));
}

void AppUpdateController::failDownload(const QString& text) {
    AppUpdateState next = state();
    next.status = AppUpdateStatus::failed;
    next.message = kDownloadFailedPrefix + text;
    setState(std::move(next));
}

// Does nothing when no download is running. It only raises the request; the state changes when
// downloadAndLaunchInstaller sees the outcome.
void AppUpdateController::cancelDownload() {
    // Held here: the download may end, and drop its own hold, inside cancel().
    if (const std::shared_ptr<DownloadCancellation> running = cancellation_) running->cancel();
}

// Runs in a fixed order: transfer, verification and start, release of the cancellation object,
// then the final state. An empty failure text means success at each stage, and a later stage is
// entered only if the one before left it empty.
QCoro::Task<std::optional<QString>> AppUpdateController::downloadAndLaunchInstaller() {
    QPointer<AppUpdateController> self(this);
    // A copy, so that a check finishing during the transfer cannot swap the address or the
    // checksum of the file being fetched.
    const std::optional<AppReleaseInfo> release = state().latestRelease;
    if (!release) {
        AppUpdateState next = state();
        next.status = AppUpdateStatus::failed;
        next.message = kNoRelease;
        setState(std::move(next));
        co_return std::nullopt;
    }
    if (cancellation_) co_return std::nullopt;  // one download at a time
    {
        AppUpdateState next = state();
        next.status = AppUpdateStatus::downloading;
        next.downloadProgress = 0.0;
        next.message.reset();
        next.downloadedInstallerPath.reset();
        setState(std::move(next));
    }
    const auto cancellation = std::make_shared<DownloadCancellation>();
    // From here until the reset below, further calls return at once. Each path that ends with the
    // controller alive must pass that reset, or no later download could start.
    cancellation_ = cancellation;
    // A copy: the coroutine may outlive the container that holds the provider. Failures come
    // back as values: nothing is thrown across an await.
    const UpdateTransport transport = container_.read(updateTransportProvider);
    const QString path = resolveDownloadTarget(*release);
    QString failure;
    bool cancelled = false;
    if (path.isEmpty()) {
        failure = QStringLiteral("تعذر إنشاء مجلد التنزيل.");
    } else {
        // Tasks are named before they are awaited: GCC 12 destroys the temporaries of an
        // awaited expression twice.
        UpdateTransport::Progress progress = [self](qint64 received, qint64 total) {
            if (self) self->showProgress(received, total);
        };
        QCoro::Task<DownloadOutcome> transfer =
            transport.download(release->downloadUrl, path, std::move(progress), cancellation);
        const DownloadOutcome outcome = co_await std::move(transfer);
        if (!self) {
            // Nobody is left to verify it: an unchecked installer is not kept.
            removeQuietly(path);
            co_return std::nullopt;
        }
        failure = outcome.failure;
        cancelled = outcome.cancelled;
        if (failure.isEmpty()) {
            QCoro::Task<QString> verifying = verifyAndStart(path, release->sha256, cancellation);
            failure = co_await std::move(verifying);
            if (!self) co_return std::nullopt;
            // A request that comes too late does not count: once the installer has started,
            // failure is empty and the result is success. If verification stopped for another
            // reason while a request was pending, it is shown as a cancellation.
            cancelled = cancellation->requested() && !failure.isEmpty();
        }
    }
    cancellation_.reset();
    // Tested before the failure, because a cancelled verification also returns a failure text. The
    // status goes back to available, so the same release can be fetched again.
    if (cancelled) {
        AppUpdateState next = state();
        next.status = AppUpdateStatus::available;
        next.downloadProgress = 0.0;
        next.message = kCancelled;
        setState(std::move(next));
        co_return std::nullopt;
    }
    if (!failure.isEmpty()) {
        qCWarning(logMaintenance, "the update download failed: %s", qUtf8Printable(failure));
        failDownload(failure);
        co_return std::nullopt;
    }
    AppUpdateState next = state();
    next.status = AppUpdateStatus::ready;
    next.downloadProgress = 1.0;
    next.downloadedInstallerPath = path;
    next.message = kReady;
    setState(std::move(next));
    co_return path;
}

// Takes its arguments by value, since they must survive the suspension while the file is hashed.
// The cheap size and format checks come first, so an unusable file is turned down without being
// hashed.
QCoro::Task<QString> AppUpdateController::verifyAndStart(
    QString path, QString expectedSha256, std::shared_ptr<DownloadCancellation> cancellation) {
    // A file that fails a check is never left where it could be started by hand.
    if (QFileInfo(path).size() < InstallerTarget::minimumBytes) {
        removeQuietly(path);
        co_return kTooSmall;
    }
    if (!InstallerFile::looksLikeInstallerForThisSystem(path)) {
        removeQuietly(path);
        co_return InstallerFile::notAnInstallerMessage();
    }
    // Hashing a large installer takes a while: off the UI thread. The future is named: GCC 12
    // destroys an awaited temporary future twice.
    QFuture<QString> hashing =
        QtConcurrent::run(backgroundPool(), [path] { return InstallerFile::sha256Of(path); });
    const QString digest = co_await hashing;
    // Hashing is not interrupted; a request made meanwhile takes effect here, before the installer
    // can start.
    if (cancellation->requested()) {
        removeQuietly(path);
        co_return UpdateTransport::cancelledMessage;
    }
    if (!InstallerTarget::checksumMatches(expectedSha256, digest)) {
        removeQuietly(path);
        co_return kChecksum;
    }
#ifndef Q_OS_WIN
    // Outside Windows a downloaded file needs permission to run before it can be started. When
    // this or the start itself fails, the file has passed the checks and stays on disk.
    if (!InstallerFile::makeRunnable(path)) co_return kNotStarted;
#endif
    // The file itself is started, never through a command interpreter.
    if (!platform().shell->startFile(path)) co_return kNotStarted;
    co_return QString();
}

}  // namespace dovrel
