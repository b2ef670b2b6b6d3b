/*
 * Declares a settings card that shows the sync state and runs single manual sync steps through a
 * coroutine. Five provider watches supply what it shows, and refresh is the one method declared
 * for bringing the rows, boxes and buttons up to date.
 */
#pragma once

#include "core/session/auth_session_controller.h"
#include "core/state/provider_watch.h"
#include "features/maintenance/application/connection_diagnostics_controller.h"
#include "features/maintenance/application/manual_sync.h"
#include "features/settings/presentation/settings_section_frame.h"
#include "features/sync/application/sync_controller.h"
#include "features/sync/application/sync_status_controller.h"
#include "features/users/application/permission_access_controller.h"

#include <QCoroTask>

class QLabel;
class QPushButton;

namespace dovrel {

class SettingsInfoRow;
class SettingsToneBox;

// The server address, the session kind, the last sync and its state, the connection test and
// the three sync steps run by hand.
class SyncSettingsSection final : public SettingsSectionFrame {
public:
    explicit SyncSettingsSection(ProviderContainer& container, QWidget* parent = nullptr);

private:
    void refresh();
    // The step is taken by value, so the coroutine frame keeps its own copy across a suspension.
    // The section itself is not kept alive by the coroutine.
    QCoro::Task<> runStep(ManualSyncStep step);

    // Borrowed, not owned: the container must outlive this section.
    ProviderContainer& container_;
    ProviderWatch<AuthSessionController> session_;
    ProviderWatch<ConnectionDiagnosticsController> diagnostics_;
    ProviderWatch<SyncController> sync_;
    ProviderWatch<SyncStatusController> status_;
    ProviderWatch<PermissionAccessController> access_;
    // No destructor is declared here, so these pointers free nothing.
    SettingsInfoRow* baseUrl_ = nullptr;
    SettingsInfoRow* sessionKind_ = nullptr;
    SettingsInfoRow* lastSync_ = nullptr;
    SettingsInfoRow* current_ = nullptr;
    SettingsToneBox* lastError_ = nullptr;
    SettingsToneBox* diagnosticsBox_ = nullptr;
    QPushButton* test_ = nullptr;
    QPushButton* bootstrap_ = nullptr;
    QPushButton* pull_ = nullptr;
    QPushButton* push_ = nullptr;
};

}  // namespace dovrel
