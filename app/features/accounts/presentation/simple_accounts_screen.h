/*
 * Declares a widget that ties four watched controllers (accounts, filters, balances and branches)
 * to one table model and a details panel. The selection is kept as an id in selectedId_, not as a
 * row number or a copied Account, and selectedAccount() returns an optional because there may be
 * none. Accessors hand out the child widgets and the selection, while select(), openDialog() and
 * deleteSelected() let other code drive the screen.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/accounts/application/account_balances_controller.h"
#include "features/accounts/application/account_filters_controller.h"
#include "features/accounts/application/accounts_controller.h"
#include "features/branches/application/branches_controller.h"

#include <QWidget>

#include <optional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace dovrel {

class AccountDialog;
class AccountQuickDetails;
class AccountsTableModel;
class FigureCard;
class SnackBar;

// The chart of accounts with balances: metrics, search and type filter, the list in code order
// beside (or, when narrow, above) the selected account's details.
class SimpleAccountsScreen final : public QWidget {
public:
    explicit SimpleAccountsScreen(ProviderContainer& container, QWidget* parent = nullptr);

    QTableView* table() const { return table_; }
    AccountQuickDetails* details() const { return details_; }
    SnackBar* snackBar() const { return snackBar_; }
    QLineEdit* searchField() const { return search_; }
    QComboBox* typeBox() const { return type_; }
    std::optional<QString> selectedId() const { return selectedId_; }
    // The dialog open now, if any.
    AccountDialog* dialog() const { return dialog_; }

    void select(const QString& accountId);
    void openDialog(const std::optional<Account>& account, const std::optional<QString>& parentId);
    void deleteSelected();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildFilters();
    void refresh();
    std::optional<Account> selectedAccount() const;

    // Bound before the watches below are built, since members are initialized in declaration
    // order.
    ProviderContainer& container_;
    // Has no initializer here, and neither has snackBar_, so the constructor must set both before
    // anything reads them.
    AccountsTableModel* model_;
    QTableView* table_ = nullptr;
    AccountQuickDetails* details_ = nullptr;
    QWidget* detailsSurface_ = nullptr;
    QBoxLayout* body_ = nullptr;
    SnackBar* snackBar_;
    QLineEdit* search_ = nullptr;
    QComboBox* type_ = nullptr;
    QLabel* empty_ = nullptr;
    FigureCard* count_ = nullptr;
    FigureCard* active_ = nullptr;
    FigureCard* balance_ = nullptr;
    AccountDialog* dialog_ = nullptr;
    std::optional<QString> selectedId_;
    // The watches come last and so are destroyed first: as long as one exists, the pointers and
    // selectedId_ above exist too.
    ProviderWatch<AccountsController> accounts_;
    ProviderWatch<AccountFiltersController> filters_;
    ProviderWatch<AccountBalancesController> balances_;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
