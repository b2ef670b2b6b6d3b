#pragma once

#include "core/state/provider_watch.h"
#include "features/reports/domain/report_filters.h"
#include "features/branches/application/branches_controller.h"
#include "features/customers/application/customer_debt_payments_controller.h"
#include "features/customers/application/customers_controller.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

namespace dovrel {

class CustomerDebtsListModel;
class MiniIconButton;
class MiniSummaryCard;
class ProviderContainer;
class SnackBar;
struct CustomerDebtRow;

// The customers who owe, with their sums; a customer's statement, a debt payment and the CSV
// file of the shown rows. The filters stay while the store is open; the balance switch is on
// each time the screen opens.
class CustomerDebtsScreen final : public QWidget {
public:
    explicit CustomerDebtsScreen(ProviderContainer& container, QWidget* parent = nullptr);

    CustomerDebtsListModel* model() const { return model_; }
    QLineEdit* searchEdit() const { return search_; }
    QComboBox* branchBox() const { return branch_; }
    QComboBox* customerBox() const { return customer_; }
    QPushButton* balanceChip() const { return balanceOnly_; }
    MiniIconButton* payButton() const { return pay_; }
    MiniSummaryCard* card(int index) const;
    SnackBar* snackBar() const { return snackBar_; }

    void openSettlement(const std::optional<QString>& presetCustomerId);
    void openStatement(int row);
    void exportCsv();

    static constexpr int searchDelayMs = 150;

private:
    QWidget* buildHeader();
    QWidget* buildToolbar();
    void fillChoices();
    // Changes the stored filters and shows the report they give.
    void editFilters(const std::function<void(ReportFiltersState&)>& edit);
    void showReport();

    ProviderContainer& container_;
    CustomerDebtsListModel* model_;
    QLineEdit* search_ = nullptr;
    QComboBox* branch_ = nullptr;
    QComboBox* customer_ = nullptr;
    QPushButton* balanceOnly_ = nullptr;
    MiniIconButton* pay_ = nullptr;
    QList<MiniSummaryCard*> cards_;
    QStackedWidget* pages_ = nullptr;
    QListView* list_ = nullptr;
    QWidget* empty_ = nullptr;
    SnackBar* snackBar_ = nullptr;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<CustomersController> customers_;
    ProviderWatch<CustomerDebtPaymentsController> payments_;
};

}  // namespace dovrel
