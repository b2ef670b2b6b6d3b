/*
 * Writes a backup of the store's data to a file and records where and when it was made.
 * createBackup gathers the data on the controller's thread, hands it to a worker that encodes and
 * writes it, then returns to record the result in the database and the state. The isRunning flag
 * keeps a second backup out from the first state change to the end, so each exit after it has to
 * clear it. At construction restoreMeta brings the last record back.
 */
#include "features/maintenance/application/backup_center_controller.h"

#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/services/background_pool.h"
#include "core/state/provider_container.h"
#include "features/branches/application/branches_providers.h"
#include "features/customers/application/customers_providers.h"
#include "features/maintenance/data/backup_document.h"
#include "features/maintenance/data/backup_file.h"
#include "features/maintenance/maintenance_log.h"
#include "features/products/application/products_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"

#include <QCoroFuture>
#include <QDir>
#include <QPointer>
#include <QtConcurrent>

#include <exception>

namespace dovrel {

namespace {

// finishFailed puts this in front of the reasons below and of those BackupFile returns.
const QString kFailedPrefix = QStringLiteral("تعذر إنشاء النسخة الاحتياطية: ");
// The user reads why in Arabic; the log keeps the system's words.
const QString kNotRead = QStringLiteral("تعذرت قراءة بيانات المتجر.");
const QString kNotEncoded = QStringLiteral("تعذر تجهيز محتوى النسخة.");
const QString kNotRecorded = QStringLiteral("حُفظ الملف لكن تعذر تسجيله كآخر نسخة.");

}  // namespace

BackupCenterController::BackupCenterController(ProviderContainer& container)
    : container_(container) {
    restoreMeta();
}

// Builds the state in a local and publishes it once, whatever happens. If the database throws, the
// values read before that are kept and the rest stay unset, so the controller can still be
// constructed.
void BackupCenterController::restoreMeta() {
    BackupCenterState restored;
    try {
        LocalDatabaseService& db = *container_.read(localDatabaseProvider);
        restored.lastBackupPath = db.getMeta(lastPathMetaKey);
        if (const std::optional<QString> at = db.getMeta(lastAtMetaKey)) {
            restored.lastBackupAt = parseIso(*at);
        }
    } catch (const std::exception& e) {
        qCWarning(logMaintenance, "the last backup could not be read: %s", e.what());
    }
    setState(std::move(restored));
}

// Collects the settings in their stored form and the lists from the controllers' current state. It
// reads controllers and the database, so it belongs on the controller's thread, before the worker
// starts. It may throw; createBackup catches that.
BackupSources BackupCenterController::readSources() const {
    BackupSources s;
    s.storeSettings = container_.read(storeSettingsProvider).storedForm();
    s.invoiceSettings = container_.read(invoiceDesignSettingsProvider).storedForm();
    s.labelSettings = container_.read(labelDesignSettingsProvider).storedForm();
    s.systemPreferences = container_.read(systemPreferencesProvider).storedForm();
    s.operationalSettings = container_.read(operationalSettingsProvider).storedForm();
    s.printers = container_.read(printerSettingsProvider).state();
    s.branches = container_.read(branchesProvider).state();
    // Products and categories come from one state object, so they belong to the same moment.
    const ProductCatalogState& catalog = container_.read(productCatalogProvider).state();
    s.products = catalog.products;
    s.categories = catalog.categories;
    s.customers = container_.read(customersProvider).state().customers;
    s.roles = container_.read(userRolesProvider).state();
    s.users = container_.read(usersProvider).state();
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    // The sync values are read only when an operational database is present; otherwise they keep
    // their defaults in the backup.
    if (db.hasOperationalDatabase()) {
        s.syncCursor = db.getSyncState(QStringLiteral("cursor"));
        s.lastSyncAt = db.getSyncState(QStringLiteral("last_sync_at"));
        s.lastSyncError = db.getSyncState(QStringLiteral("last_sync_error"));
    }
    return s;
}

// Clears isRunning so another attempt is possible. The path and time of the last successful backup
// stay as they were.
void BackupCenterController::finishFailed(const QString& reason) {
    qCWarning(logMaintenance, "a backup failed: %s", qUtf8Printable(reason));
    BackupCenterState next = state();
    next.isRunning = false;
    next.lastMessage = kFailedPrefix + reason;
    setState(std::move(next));
}

// Returns the path of the new file, or nothing with the reason in lastMessage, except when a
// backup is already running: that call leaves the state untouched.
QCoro::Task<std::optional<QString>> BackupCenterController::createBackup() {
    if (state().isRunning) co_return std::nullopt;
    // The permission is tested before isRunning is set, so a refusal changes nothing but the
    // message.
    if (!container_.read(permissionAccessProvider).state().can(PermissionKeys::backupAccess)) {
        BackupCenterState next = state();
        next.lastMessage = notAllowedMessage;
        setState(std::move(next));
        co_return std::nullopt;
    }
    QPointer<BackupCenterController> self(this);
    {
        BackupCenterState next = state();
        next.isRunning = true;
        next.lastMessage.reset();
        setState(std::move(next));
    }

    const QString folder =
        QDir(platform().folders->appDataFolder()).filePath(QStringLiteral("backups"));
    if (const std::optional<QString> error = BackupFile::prepareFolder(folder)) {
        finishFailed(*error);
        co_return std::nullopt;
    }
    // One reading of the clock serves the file name, the document and the stored record, so the
    // three agree even if writing takes long.
    const TimePoint now = platform().clock->now();
    const QString path = QDir(folder).filePath(BackupDocument::fileName(now));
    // The lists are shared copies of what the controllers hold: taken at once here, while the
    // document is built, encoded and written on a worker, so the window keeps answering however
    // big the catalog is.
    BackupSources sources;
    try {
        sources = readSources();
    } catch (const std::exception& e) {
        qCWarning(logMaintenance, "the store could not be read for a backup: %s", e.what());
        finishFailed(kNotRead);
        co_return std::nullopt;
    }
    // The future is named: GCC 12 destroys an awaited temporary future twice.
    QFuture<std::optional<QString>> writing =
        QtConcurrent::run(backgroundPool(), [path, sources = std::move(sources),
                                             now]() -> std::optional<QString> {
            // Declared outside the try block because the byte array passed to write points into
            // this string without copying it. The string has to live until write returns.
            std::string content;
            try {
                content = BackupDocument::encodeText(BackupDocument::build(sources, now));
            } catch (const std::exception& e) {
                qCWarning(logMaintenance, "the backup could not be encoded: %s", e.what());
                return kNotEncoded;
            }
            // The text is written where it stands: a second copy of a big store's document
            // would only cost the time and the memory it takes.
            return BackupFile::write(
                path, QByteArray::fromRawData(content.data(), static_cast<qsizetype>(content.size())));
        });
    const std::optional<QString> writeError = co_await writing;
    // If the controller was destroyed while the worker ran, the coroutine stops here: the
    // container is no longer used and nothing is recorded.
    if (!self) co_return std::nullopt;
    if (writeError) {
        finishFailed(*writeError);
        co_return std::nullopt;
    }

    try {
        LocalDatabaseService& db = *container_.read(localDatabaseProvider);
        db.setMeta(lastPathMetaKey, path);
        // Stored as ISO text, which restoreMeta turns back into a time with parseIso at the next
        // start.
        db.setMeta(lastAtMetaKey, toIsoLocal(now));
    } catch (const std::exception& e) {
        // The file stays: it is whole, only its record is missing.
        qCWarning(logMaintenance, "the backup could not be recorded: %s", e.what());
        finishFailed(kNotRecorded);
        co_return std::nullopt;
    }

    // Reached only after the file and its record are both written, so the state shows a new last
    // backup that the next start can also find.
    BackupCenterState next = state();
    next.isRunning = false;
    next.lastBackupPath = path;
    next.lastBackupAt = now;
    next.lastMessage = QStringLiteral("تم إنشاء النسخة الاحتياطية بنجاح.");
    setState(std::move(next));
    co_return path;
}

}  // namespace dovrel
