#pragma once

#include "core/state/provider_watch.h"
#include "features/users/application/permission_access_controller.h"
#include "shared/navigation/app_section.h"

#include <QList>
#include <QWidget>

class QPushButton;
class QScrollArea;

namespace dovrel {

class ReportsDropdown;
class SidebarItem;

// The column of section links beside every dashboard page: the sections the user may open,
// the reports folded into one entry, and the logout button at the bottom.
class SidebarNavigation final : public QWidget {
public:
    explicit SidebarNavigation(ProviderContainer& container, QWidget* parent = nullptr);

    // At every navigation; opens the reports entry when the section is one of its reports.
    void setCurrentSection(AppSection section);
    AppSection currentSection() const { return current_; }

    // The plain items, top to bottom (the reports entry's own are in reportsDropdown()).
    const QList<SidebarItem*>& items() const { return items_; }
    ReportsDropdown* reportsDropdown() const { return reports_; }
    QPushButton* logoutButton() const { return logout_; }
    bool reportsExpanded() const { return reportsExpanded_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void showSelection();
    void revealCurrent();
    void open(AppSection section);
    void logout();

    ProviderContainer& container_;
    QScrollArea* scroll_ = nullptr;
    QPushButton* logout_ = nullptr;
    QList<SidebarItem*> items_;
    ReportsDropdown* reports_ = nullptr;
    AppSection current_ = AppSection::pos;
    bool reportsExpanded_ = false;
    bool shown_ = false;
    ProviderWatch<PermissionAccessController> access_;
};

}  // namespace dovrel
