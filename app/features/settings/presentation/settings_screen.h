/*
 * Declares a screen widget that holds its child widgets as pointers next to seven watches on
 * application controllers. Outside code reaches the parts through const getters, which hand out
 * the stored pointers and build nothing. The selected index and the compact flag are plain
 * members, so selected() and isCompact() report the last stored value without measuring or
 * recomputing.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/maintenance/application/app_update_controller.h"
#include "features/maintenance/application/backup_center_controller.h"
#include "features/maintenance/application/connection_diagnostics_controller.h"
#include "features/settings/application/printer_settings_controller.h"
#include "features/settings/application/store_settings_controller.h"
#include "features/settings/application/system_preferences_controller.h"
#include "features/sync/application/sync_status_controller.h"

#include <QWidget>

class QStackedWidget;

namespace dovrel {

class SettingsNavigation;
class SettingsQuickCard;
class SettingsSectionFrame;
class SettingsStatePill;
class SnackBar;
// Declared without its values, which fixes the underlying type to int; the full definition has to
// agree with that.
enum class SettingsSection;

// Every settings record of the store on one screen: a header with the current state, four
// summary cards, and the nine sections. Each section keeps its typed texts until the screen
// is left, so moving between sections loses nothing.
class SettingsScreen final : public QWidget {
public:
    static constexpr int wideFrom = 1260;

    explicit SettingsScreen(ProviderContainer& container, QWidget* parent = nullptr);

    void select(int index);
    int selected() const { return selected_; }
    bool isCompact() const { return compact_; }
    SettingsNavigation* navigation() const { return navigation_; }
    SettingsSectionFrame* section(SettingsSection section) const;
    SettingsQuickCard* quickCard(int index) const;
    SettingsStatePill* statePill() const { return pill_; }
    SnackBar* snackBar() const { return snackBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    void refresh();
    void applyWidth();

    // Held by reference, so the container has to outlive the screen.
    ProviderContainer& container_;
    // This pointer, stack_ and snackBar_ have no default value, so the constructor must set them
    // before anything reads them.
    SettingsNavigation* navigation_;
    QStackedWidget* stack_;
    QList<SettingsSectionFrame*> sections_;
    QList<SettingsQuickCard*> cards_;
    SettingsStatePill* pill_ = nullptr;
    SnackBar* snackBar_;
    int selected_ = 0;
    bool compact_ = false;
    // Members are destroyed in reverse order, so the watches declared from here on go before the
    // lists and pointers above.
    ProviderWatch<StoreSettingsController> store_;
    ProviderWatch<PrinterSettingsController> printers_;
    ProviderWatch<SystemPreferencesController> preferences_;
    ProviderWatch<SyncStatusController> syncStatus_;
    ProviderWatch<AppUpdateController> update_;
    ProviderWatch<BackupCenterController> backup_;
    ProviderWatch<ConnectionDiagnosticsController> diagnostics_;
};

}  // namespace dovrel
