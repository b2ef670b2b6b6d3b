#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/customers/application/customer_debt_payments_controller.h"
#include "features/customers/application/customer_list_controller.h"
#include "features/customers/application/customers_controller.h"
#include "features/reports/presentation/list_report_screen.h"

#include <QPointer>

#include <optional>

class QComboBox;
class QPushButton;

namespace dovrel {

class CustomerDebtsListModel;
class DebtSettlementDialog;
class MiniIconButton;
class ProviderContainer;
struct CustomerDebtRow;

// The customers who owe, with their sums; a customer's statement, a debt payment and the CSV
// file of the shown rows. The filters stay while the store is open; the balance switch is on
// each time the screen opens.
class CustomerDebtsScreen final : public ListReportScreen {
public:
    explicit CustomerDebtsScreen(ProviderContainer& container, QWidget* parent = nullptr);

    CustomerDebtsListModel* model() const { return model_; }
    QComboBox* customerBox() const { return customer_; }
    QPushButton* balanceChip() const { return balanceOnly_; }
    MiniIconButton* payButton() const { return pay_; }

    void openSettlement(const std::optional<QString>& presetCustomerId);
    DebtSettlementDialog* settlementDialog() const;
    void openStatement(int row);
    void exportCsv() override;

private:
    void fillChoices();
    void showReport() override;

    CustomerDebtsListModel* model_;
    QComboBox* customer_ = nullptr;
    QPushButton* balanceOnly_ = nullptr;
    MiniIconButton* pay_ = nullptr;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<CustomersController> customers_;
    ProviderWatch<CustomerDebtPaymentsController> payments_;
    ProviderWatch<CustomerListController> offered_;
    QPointer<DebtSettlementDialog> settlement_;  // while a payment is being entered
};

}  // namespace dovrel
