#pragma once

#include "core/state/provider_watch.h"
#include "features/users/application/users_controller.h"

#include <QWidget>

class QTabWidget;

namespace dovrel {

class PermissionsTab;
class RolesTab;
class SnackBar;
class SummaryTile;
class UsersTab;

// The users section: the header with "إضافة مستخدم", four figures over all users, and the
// users, roles and permissions tabs.
class UsersScreen final : public QWidget {
public:
    explicit UsersScreen(ProviderContainer& container, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    UsersTab* usersTab() const { return usersTab_; }
    RolesTab* rolesTab() const { return rolesTab_; }
    SnackBar* snackBar() const { return snackBar_; }

private:
    QWidget* buildHeader();
    void showFigures(const QList<SystemUser>& users);

    ProviderContainer& container_;
    SnackBar* snackBar_;
    SummaryTile* total_ = nullptr;
    SummaryTile* active_ = nullptr;
    SummaryTile* suspended_ = nullptr;
    SummaryTile* salaries_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    UsersTab* usersTab_ = nullptr;
    RolesTab* rolesTab_ = nullptr;
    PermissionsTab* permissionsTab_ = nullptr;
    ProviderWatch<UsersController> users_;
};

}  // namespace dovrel
