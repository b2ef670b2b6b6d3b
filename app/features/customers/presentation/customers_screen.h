/*
 * Declares a widget that keeps a table view with its model, the filter controls, the figure labels
 * and three provider watches. A row's action comes in through runAction as a row number and a
 * CustomerRowAction, while toggle, remove and openWhatsApp take the Customer itself. The accessors
 * hand out the pointers held here, so callers work on the live objects.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/customers/application/listed_customers_controller.h"
#include "features/customers/application/customers_controller.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dovrel {

class CustomersTableModel;
class SnackBar;
// Passing the enum by value needs no more than this: a scoped enum has int as its underlying type
// unless another is named, so the definition must not name a different one.
enum class CustomerRowAction;

// Customers and suppliers with four figures over the listed ones, search and filters, the
// customer dialog, details, WhatsApp, debt payments, and stop, reactivate and delete.
class CustomersScreen final : public QWidget {
public:
    explicit CustomersScreen(ProviderContainer& container, QWidget* parent = nullptr);

    QTableView* table() const { return table_; }
    CustomersTableModel* model() const { return model_; }
    QLineEdit* searchField() const { return search_; }
    QComboBox* typeBox() const { return type_; }
    QPushButton* inactiveChip() const { return inactive_; }
    SnackBar* snackBar() const { return snackBar_; }
    // The dialog open now, if any.
    QWidget* dialog() const { return dialog_; }

    void openCustomerDialog(const std::optional<Customer>& customer);
    void runAction(int row, CustomerRowAction action);
    void toggle(const Customer& customer);
    void remove(const Customer& customer);
    void openWhatsApp(const Customer& customer);
    void resetFilters();

private:
    QWidget* buildHeader();
    QWidget* buildFilters();
    void refresh();
    QString branchNameOf(const Customer& customer) const;
    QString typeLabel(CustomerType type) const;
    QString money(double amount) const;
    void showDialog(QWidget* dialog);

    // Held by reference, so the container must outlive this screen.
    ProviderContainer& container_;
    CustomersTableModel* model_;
    QTableView* table_ = nullptr;
    QLabel* empty_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* type_ = nullptr;
    QPushButton* inactive_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* active_ = nullptr;
    QLabel* inDebt_ = nullptr;
    QLabel* balance_ = nullptr;
    SnackBar* snackBar_;
    QWidget* dialog_ = nullptr;
    // Members are destroyed in reverse order, so the watches go first, before the QWidget base
    // deletes the child widgets.
    ProviderWatch<CustomersController> customers_;
    ProviderWatch<ListedCustomersController> filtered_;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
