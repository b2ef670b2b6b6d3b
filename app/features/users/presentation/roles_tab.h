#pragma once

#include "core/state/provider_watch.h"
#include "features/users/application/user_roles_controller.h"
#include "features/users/application/users_controller.h"
#include "features/users/domain/app_permission.h"

#include <QWidget>

class QVBoxLayout;

namespace dovrel {

class MetricPill;
class SnackBar;

// The roles tab: counts, then one card per role with its holders, its permissions and the
// edit, copy and delete actions. Roles are few, so the cards are plain widgets.
class RolesTab final : public QWidget {
public:
    RolesTab(ProviderContainer& container, SnackBar* snackBar, QWidget* parent = nullptr);

    void addRole();
    void editRole(const QString& id);
    void duplicateRole(const QString& id);
    void deleteRole(const QString& id);

private:
    void showRoles();
    QWidget* roleCard(const UserRole& role, int holders);

    ProviderContainer& container_;
    SnackBar* snackBar_;
    MetricPill* total_ = nullptr;
    MetricPill* system_ = nullptr;
    MetricPill* custom_ = nullptr;
    QWidget* cards_ = nullptr;
    QVBoxLayout* cardsColumn_ = nullptr;
    ProviderWatch<UserRolesController> roles_;
    ProviderWatch<UsersController> users_;
};

// The permissions tab: the catalog by module, read-only.
class PermissionsTab final : public QWidget {
public:
    PermissionsTab(const QList<AppPermission>& catalog, QWidget* parent = nullptr);
};

}  // namespace dovrel
