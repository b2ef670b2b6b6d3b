#pragma once

#include "core/session/auth_session_controller.h"
#include "core/state/provider_watch.h"
#include "features/dashboard/application/header_layout.h"
#include "features/dashboard/application/header_sync_tap.h"
#include "features/dashboard/domain/header_quick_action.h"
#include "features/sync/application/offline_mode_controller.h"
#include "features/sync/application/pending_sync_jobs_count_controller.h"
#include "features/sync/application/sync_controller.h"
#include "features/sync/application/sync_status_controller.h"
#include "features/users/application/permission_access_controller.h"
#include "features/work_sessions/application/active_work_shift_controller.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QFrame;
class QSpacerItem;

namespace dovrel {

class HeaderNavEntry;
class HeaderNotificationButton;
class SessionChip;
class SyncStatusChip;

// The cashier's control strip across the top of the dashboard: brand, counter and reports
// entries, quick actions, the work-shift chip, the sync chip and the bell. It follows the
// providers it shows and turns permissions and the session kind into actions.
class OperationalHeader final : public QWidget {
    Q_OBJECT
public:
    // `notify` shows a message in the shell while it is still on screen.
    OperationalHeader(ProviderContainer& container, std::function<void(const QString&)> notify,
                      QWidget* parent = nullptr);

    HeaderLayout layoutShown() const { return layout_; }
    HeaderSyncTap syncTap() const { return syncTap_; }
    HeaderNavEntry* counterEntry() const { return counter_; }
    HeaderNavEntry* reportsEntry() const { return reports_; }
    const QList<HeaderNavEntry*>& quickActions() const { return quick_; }
    SessionChip* sessionChip() const { return session_; }
    SyncStatusChip* syncChip() const { return sync_; }
    HeaderNotificationButton* notificationButton() const { return bell_; }

Q_SIGNALS:
    // A quick action the user may run was tapped; one the user may not run does nothing.
    void quickActionRequested(HeaderQuickAction action);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void applyLayout();
    void tapSync();
    QCoro::Task<> startNewSession();
    QCoro::Task<> endCurrentSession();
    QCoro::Task<> handleSync();
    void afterShiftChange(const QString& message);

    ProviderContainer& container_;
    std::function<void(const QString&)> notify_;
    HeaderLayout layout_{};
    HeaderSyncTap syncTap_ = HeaderSyncTap::toggleOffline;
    bool offlineShown_ = false;

    QBoxLayout* row_ = nullptr;
    QSpacerItem* leadGap_ = nullptr;
    QBoxLayout* group_ = nullptr;
    HeaderNavEntry* counter_ = nullptr;
    HeaderNavEntry* reports_ = nullptr;
    QList<HeaderNavEntry*> quick_;
    SessionChip* session_ = nullptr;
    SyncStatusChip* sync_ = nullptr;
    HeaderNotificationButton* bell_ = nullptr;

    ProviderWatch<OfflineModeController> offline_;
    ProviderWatch<PendingSyncJobsCountController> pending_;
    ProviderWatch<SyncStatusController> status_;
    ProviderWatch<SyncController> syncState_;
    ProviderWatch<AuthSessionController> authSession_;
    ProviderWatch<PermissionAccessController> access_;
    ProviderWatch<ActiveWorkShiftController> shift_;
};

}  // namespace dovrel
