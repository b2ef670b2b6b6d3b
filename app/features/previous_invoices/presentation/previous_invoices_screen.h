/*
 * Declares the widget that lists sales and holds what it works from: one filter value, a hash of
 * customer names and a watch on each of four controllers. Outside code reaches its model, list,
 * fields and figures through const accessors that hand out raw pointers. Details are asked for by
 * row in openDetails, while showDetails takes a whole sale and runs as a coroutine.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/customers/application/customers_controller.h"
#include "features/previous_invoices/domain/previous_invoices_filter.h"
#include "features/products/application/catalog_base_products_controller.h"
#include "features/sales_invoice/application/sales_invoices_controller.h"

#include <QCoroTask>
#include <QHash>
#include <QWidget>

// Qt's classes must be declared outside the namespace; inside it these lines would introduce new,
// unrelated dovrel types.
class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

namespace dovrel {

class DayFilterButton;
class FigurePill;
class PreviousInvoiceListModel;
class RecordFilterBar;

// The recorded sales, newest first, read from the store a page at a time, with a search, the
// branch, type and day filters and four figures over what passes them. It changes nothing;
// the filter is empty each time the screen opens.
class PreviousInvoicesScreen final : public QWidget {
public:
    // The container is kept by reference, so it has to outlive the screen.
    explicit PreviousInvoicesScreen(ProviderContainer& container, QWidget* parent = nullptr);

    // Refers to the live member; copy it to compare the filter before and after a change.
    const PreviousInvoicesFilter& filter() const { return filter_; }
    PreviousInvoiceListModel* model() const { return model_; }
    QListView* list() const { return list_; }
    QWidget* emptyState() const { return empty_; }
    QLineEdit* searchField() const;
    QComboBox* branchField() const;
    QComboBox* typeField() const;
    DayFilterButton* fromField() const;
    DayFilterButton* toField() const;
    QPushButton* resetButton() const { return reset_; }
    FigurePill* countCard() const { return count_; }
    FigurePill* totalCard() const { return total_; }
    FigurePill* paidCard() const { return paid_; }
    FigurePill* remainingCard() const { return remaining_; }

    void openDetails(int row);

private:
    QWidget* buildSummary();
    QWidget* buildFilters();
    QWidget* buildList();
    void fillBranches();
    void changeFilter(const PreviousInvoicesFilter& filter);
    void showInvoices();
    QString typeLabel(SaleType type) const;
    QString customerNameOf(const Sale& sale) const;
    // The sale is taken by value so that the coroutine's frame owns it and it stays valid across a
    // suspension.
    QCoro::Task<> showDetails(Sale sale);

    ProviderContainer& container_;
    PreviousInvoicesFilter filter_;
    QHash<QString, QString> customerNames_;
    PreviousInvoiceListModel* model_ = nullptr;
    FigurePill* count_ = nullptr;
    FigurePill* total_ = nullptr;
    FigurePill* paid_ = nullptr;
    FigurePill* remaining_ = nullptr;
    QPushButton* reset_ = nullptr;
    RecordFilterBar* filters_ = nullptr;
    QListView* list_ = nullptr;
    QWidget* empty_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    // Declared last, the watches are destroyed first, while the filter and names still exist and
    // before the QWidget base deletes its children.
    ProviderWatch<SalesInvoicesController> sales_;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<CustomersController> customers_;
    ProviderWatch<CatalogBaseProductsController> products_;
};

}  // namespace dovrel
