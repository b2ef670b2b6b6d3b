#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/products/application/product_catalog_controller.h"
#include "features/products/application/product_inventory_notifier.h"
#include "features/stock/application/stock_movements_controller.h"
#include "features/reports/domain/product_balances_report.h"
#include "features/reports/presentation/list_report_screen.h"

class QPushButton;
class QTimer;

namespace dovrel {

class ProductBalancesListModel;
class ProviderContainer;

// Every product's stock in one branch, lowest first, with its cost value and movement count;
// low and negative stock can be listed alone, and a stock set by hand.
class ProductBalancesScreen final : public ListReportScreen {
public:
    explicit ProductBalancesScreen(ProviderContainer& container, QWidget* parent = nullptr);

    ProductBalancesListModel* model() const { return model_; }
    QPushButton* lowChip() const { return low_; }
    QPushButton* negativeChip() const { return negative_; }
    ProductBalancesQuery query() const;

    void openEdit(int row);
    void exportCsv() override;

private:
    void fillBranches();
    void showReport() override;
    // The report is read from the store: a change is published before its rows are written,
    // so the store is read again once the change has ended.
    void showReportSoon();

    ProductBalancesListModel* model_;
    QPushButton* low_ = nullptr;
    QPushButton* negative_ = nullptr;
    QTimer* refresh_ = nullptr;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<ProductInventoryNotifier> inventory_;
    ProviderWatch<ProductCatalogController> catalog_;
    ProviderWatch<StockMovementsController> movements_;
};

}  // namespace dovrel
