/*
 * Declares the backup section, which mirrors two watched controllers into its widgets. The watches
 * feed refresh, and create is the only method that starts work.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/maintenance/application/backup_center_controller.h"
#include "features/settings/presentation/settings_section_frame.h"
#include "features/users/application/permission_access_controller.h"

#include <QCoroTask>

class QPushButton;

namespace dovrel {

class ButtonSpinner;
class SettingsInfoRow;
class SettingsToneBox;

// The last backup's time and path, the last message and the button that writes a backup.
class BackupSettingsSection final : public SettingsSectionFrame {
    Q_OBJECT

public:
    explicit BackupSettingsSection(ProviderContainer& container, QWidget* parent = nullptr);

    // Null until the constructor has made the button; the pointer stays owned by the widget tree.
    ButtonSpinner* spinner() const { return spinner_; }

private:
    // Rewrites every widget from the current state, so it can be called repeatedly.
    void refresh();
    QCoro::Task<> create();

    // Held by reference, so the container must outlive this section.
    ProviderContainer& container_;
    ProviderWatch<BackupCenterController> backup_;
    ProviderWatch<PermissionAccessController> access_;
    SettingsInfoRow* lastAt_ = nullptr;
    SettingsInfoRow* path_ = nullptr;
    SettingsToneBox* message_ = nullptr;
    QPushButton* create_ = nullptr;
    ButtonSpinner* spinner_ = nullptr;
};

}  // namespace dovrel
