/*
 * Declares the tab that filters, selects and acts on users. It holds the selection itself, while
 * filters, users, roles, branches and permissions live in the container and reach the tab through
 * its watches. The show methods carry state to the widgets, and changeFilters() carries the user's
 * choices the other way.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/users/application/filtered_users_controller.h"
#include "features/users/application/permission_access_controller.h"
#include "features/users/application/user_roles_controller.h"
#include "features/users/application/user_selection.h"
#include "features/users/application/users_filters_controller.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace dovrel {

class CheckHeaderView;
class SnackBar;
class UsersTableDelegate;
class UsersTableModel;
// Declared without its values, which is enough to pass it by value, as a scoped enum has int as
// its underlying type.
enum class UserRowAction;

// The users tab: quick filters, the selection bar with its bulk actions, and the users table
// with each row's actions.
class UsersTab final : public QWidget {
public:
    UsersTab(ProviderContainer& container, SnackBar* snackBar, QWidget* parent = nullptr);

    QTableView* table() const { return table_; }
    UsersTableDelegate* delegate() const { return delegate_; }
    const UserSelection& selection() const { return selection_; }

    // Opens the editor for a new user.
    void addUser();
    // The row counts within the filtered table as it stands at the call; one out of range does
    // nothing.
    void runAction(int row, UserRowAction action);

private:
    QWidget* buildFilters();
    QWidget* buildSelectionBar();
    QWidget* buildTable();
    void showFilters(const UsersFiltersState& filters);
    void showChoices();
    void showUsers();
    void changeFilters(const UsersFiltersState::Changes& changes);
    void setSelected(const QString& id, bool selected);
    // To be called after each change to selection_.
    void selectionChanged();
    void toggleSelected(bool isActive);
    void changeRoleOfSelected();
    void deleteUser(const SystemUser& user);
    void refuse(const QString& message);

    ProviderContainer& container_;
    // Handed in by the creator and shared with the roles tab.
    SnackBar* snackBar_;
    // The model holds a pointer to this set, so it must not be replaced by one at another address.
    UserSelection selection_;
    UsersTableModel* model_;
    UsersTableDelegate* delegate_ = nullptr;
    CheckHeaderView* header_ = nullptr;
    QLabel* count_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* branch_ = nullptr;
    QComboBox* role_ = nullptr;
    QComboBox* status_ = nullptr;
    QWidget* selectionBar_ = nullptr;
    QLabel* selectionText_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* empty_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    // Filled at the end of the constructor, once the widgets exist. Declared last, the watches are
    // destroyed before the other members.
    ProviderWatch<FilteredUsersController> filtered_;
    ProviderWatch<UsersFiltersController> filters_;
    ProviderWatch<UserRolesController> roles_;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<PermissionAccessController> access_;
};

}  // namespace dovrel
