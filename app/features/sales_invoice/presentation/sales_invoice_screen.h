#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/current_branch_controller.h"
#include "features/customers/application/customer_list_controller.h"
#include "features/sales_invoice/application/sales_controller.h"
#include "features/settings/application/store_money.h"
#include "features/users/application/permission_access_controller.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace dovrel {

class SnackBar;

// One sales invoice written mostly from the keyboard. The draft belongs to the sale controller:
// the screen shows it, sends every edit there and words the outcomes in a snack bar.
class SalesInvoiceScreen final : public QWidget {
public:
    explicit SalesInvoiceScreen(ProviderContainer& container, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildEntry();
    QWidget* buildLines();
    QWidget* buildFooter();
    void addShortcut(int key, std::function<void()> action);

    void refresh();
    void showHeader(const Sale& draft);
    void showTime();
    void showChoices(const Sale& draft);
    void showLines(const Sale& draft);
    void showFooter(const Sale& draft);
    void syncFields(const Sale& draft);
    QWidget* quantityCell(const SaleItem& item);
    QWidget* amountCell(const SaleItem& item, double value, bool discount);
    QWidget* actionsCell(const SaleItem& item);
    // Puts the stored value back into a line's field whose text was not taken.
    void showStored(QLineEdit* field, const QString& lineId,
                    const std::function<QString(const SaleItem&)>& text);

    QCoro::Task<> submitBarcode();
    QCoro::Task<> pickProduct();
    QCoro::Task<> replaceProduct(QString lineId);
    QCoro::Task<> addQuickProduct();
    QCoro::Task<> createQuickCustomer();
    QCoro::Task<> pickDueDate();
    QCoro::Task<> saveInvoice();
    QCoro::Task<> saveAndPrintInvoice();
    QCoro::Task<bool> printInvoiceWithFeedback(QString branchName, Sale sale);
    QCoro::Task<bool> printKitchenWithFeedback(QString branchName, Sale sale);
    void saveDraft();
    void startNewInvoice();

    // Records the draft, or says why it was refused.
    std::optional<Sale> record();
    bool mayOverridePrice() const;
    void showMessage(const QString& text);

    ProviderContainer& container_;
    ProviderWatch<SalesController> sales_;
    ProviderWatch<CustomerListController> customers_;
    ProviderWatch<CurrentBranchController> branch_;  // redraws the header when a branch is renamed
    ProviderWatch<PermissionAccessController> access_;
    StoreMoney money_;

    QLabel* number_ = nullptr;
    QLabel* branchName_ = nullptr;
    QLabel* createdAt_ = nullptr;
    QLineEdit* barcode_ = nullptr;
    QComboBox* customer_ = nullptr;
    QComboBox* saleType_ = nullptr;
    QComboBox* payment_ = nullptr;
    QLineEdit* tax_ = nullptr;
    QLineEdit* paid_ = nullptr;
    QWidget* creditRow_ = nullptr;
    QPushButton* dueDate_ = nullptr;
    QLabel* debtWarning_ = nullptr;
    QStackedWidget* linesPages_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLineEdit* note_ = nullptr;
    QLabel* subtotal_ = nullptr;
    QLabel* discount_ = nullptr;
    QLabel* taxAmount_ = nullptr;
    QLabel* paidAmount_ = nullptr;
    QLabel* remaining_ = nullptr;
    QLabel* total_ = nullptr;
    SnackBar* snackBar_ = nullptr;

    // What the lines table shows; it is rebuilt only when this changes.
    std::optional<QList<SaleItem>> shownItems_;
    // The customer list the customer choice was filled from.
    std::optional<QList<Customer>> shownCustomers_;
    bool shownOverride_ = false;
};

}  // namespace dovrel
