#pragma once

#include "core/state/provider_watch.h"
#include "features/maintenance/application/app_update_controller.h"
#include "features/settings/application/system_preferences_controller.h"
#include "features/settings/presentation/settings_section_frame.h"

#include <QCoroTask>

class QLabel;
class QProgressBar;
class QPushButton;

namespace dovrel {

class SettingsInfoRow;
class SettingsToneBox;
class ToggleSwitch;

// The automatic-check switch, the running and latest versions, the last check, the update's
// message and notes, the download's progress, and the check, download and cancel buttons.
class UpdatesSettingsSection final : public SettingsSectionFrame {
public:
    explicit UpdatesSettingsSection(ProviderContainer& container, QWidget* parent = nullptr);

    // The tone a status is shown in.
    static QColor statusColor(AppUpdateStatus status);

private:
    void refresh();
    void setAutoCheck(bool on);
    QCoro::Task<> download();

    ProviderContainer& container_;
    ProviderWatch<AppUpdateController> update_;
    ProviderWatch<SystemPreferencesController> preferences_;
    ToggleSwitch* autoCheck_ = nullptr;
    SettingsInfoRow* current_ = nullptr;
    SettingsInfoRow* lastCheck_ = nullptr;
    SettingsInfoRow* latest_ = nullptr;
    SettingsToneBox* message_ = nullptr;
    QLabel* notes_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* download_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace dovrel
