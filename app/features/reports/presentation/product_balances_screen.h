#pragma once

#include "core/state/provider_watch.h"
#include "features/reports/domain/report_filters.h"
#include "features/branches/application/branches_controller.h"
#include "features/products/application/product_catalog_controller.h"
#include "features/products/application/product_inventory_notifier.h"
#include "features/stock/application/stock_movements_controller.h"
#include "features/reports/domain/product_balances_report.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace dovrel {

class MiniSummaryCard;
class ProductBalancesListModel;
class ProviderContainer;
class SnackBar;

// Every product's stock in one branch, lowest first, with its cost value and movement count;
// low and negative stock can be listed alone, and a stock set by hand.
class ProductBalancesScreen final : public QWidget {
public:
    explicit ProductBalancesScreen(ProviderContainer& container, QWidget* parent = nullptr);

    ProductBalancesListModel* model() const { return model_; }
    QLineEdit* searchEdit() const { return search_; }
    QComboBox* branchBox() const { return branch_; }
    QPushButton* lowChip() const { return low_; }
    QPushButton* negativeChip() const { return negative_; }
    MiniSummaryCard* card(int index) const;
    SnackBar* snackBar() const { return snackBar_; }
    ProductBalancesQuery query() const;

    void openEdit(int row);
    void exportCsv();

    static constexpr int searchDelayMs = 150;

private:
    QWidget* buildHeader();
    QWidget* buildToolbar();
    void fillBranches();
    // Changes the stored filters and shows the report they give.
    void editFilters(const std::function<void(ReportFiltersState&)>& edit);
    void showReport();
    // The report is read from the store: a change is published before its rows are written,
    // so the store is read again once the change has ended.
    void showReportSoon();

    ProviderContainer& container_;
    ProductBalancesListModel* model_;
    QLineEdit* search_ = nullptr;
    QComboBox* branch_ = nullptr;
    QPushButton* low_ = nullptr;
    QPushButton* negative_ = nullptr;
    QList<MiniSummaryCard*> cards_;
    QStackedWidget* pages_ = nullptr;
    QListView* list_ = nullptr;
    QWidget* empty_ = nullptr;
    SnackBar* snackBar_ = nullptr;
    QTimer* refresh_ = nullptr;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<ProductInventoryNotifier> inventory_;
    ProviderWatch<ProductCatalogController> catalog_;
    ProviderWatch<StockMovementsController> movements_;
};

}  // namespace dovrel
