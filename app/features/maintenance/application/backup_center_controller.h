#pragma once

#include "core/state/state_controller.h"
#include "features/maintenance/domain/backup_center_state.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace dovrel {

class ProviderContainer;
struct BackupSources;

// Writes the store's settings, printers, branches, catalog, customers, roles, users (without
// passwords) and sync cursor as one JSON file in the app-data folder's "backups". The last
// file's path and time are kept in app_meta, shared by every store on the machine.
class BackupCenterController final : public StateController<BackupCenterState> {
public:
    static inline const QString lastPathMetaKey = QStringLiteral("backup_last_path");
    static inline const QString lastAtMetaKey = QStringLiteral("backup_last_at");
    static inline const QString notAllowedMessage =
        QStringLiteral("لا تملك صلاحية إنشاء نسخة احتياطية.");

    // Reads the last backup's path and time at once.
    explicit BackupCenterController(ProviderContainer& container);

    // The full path of the file written, or none (the reason is in the state). Needs
    // "backup.access".
    QCoro::Task<std::optional<QString>> createBackup();

private:
    void restoreMeta();
    BackupSources readSources() const;
    void finishFailed(const QString& reason);

    ProviderContainer& container_;
};

}  // namespace dovrel
