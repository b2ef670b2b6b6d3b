#pragma once

#include "core/state/provider_watch.h"
#include "features/products/application/catalog_administration.h"
#include "features/branches/application/current_branch_controller.h"
#include "features/products/application/catalog_categories_controller.h"
#include "features/products/application/catalog_products_controller.h"
#include "features/products/application/product_category_filter_notifier.h"
#include "features/products/application/product_catalog_controller.h"
#include "features/products/application/product_inventory_notifier.h"
#include "features/products/application/product_search_query_notifier.h"
#include "features/products/presentation/bulk_actions_dialog.h"
#include "features/products/presentation/product_row_action.h"
#include "features/settings/application/store_settings_controller.h"
#include "shared/models/product.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;

namespace dovrel {

class FigurePill;
class ProductCardDelegate;
class ProductGridView;
class ProductRowDelegate;
class ProductsListModel;
class SnackBar;

// The catalog of the selected branch: figures, category strip, search and filters, and the
// products as cards or rows (model/view: catalogs reach tens of thousands). Adds, edits,
// duplicates, deletes and adjusts products, and runs bulk actions on a selection that survives
// filtering.
class ProductsScreen final : public QWidget {
    Q_OBJECT

public:
    ProductsScreen(ProviderContainer& container, DeleteRight canDelete, QWidget* parent = nullptr);

    ProductsListModel* model() const { return model_; }
    QListView* listView() const { return list_; }
    ProductGridView* gridView() const { return grid_; }
    ProductRowDelegate* rowDelegate() const { return rowDelegate_; }
    ProductCardDelegate* cardDelegate() const { return cardDelegate_; }
    SnackBar* snackBar() const { return snackBar_; }
    QLineEdit* searchEdit() const { return search_; }
    QComboBox* categoryBox() const { return categoryBox_; }
    QPushButton* bulkButton() const { return bulk_; }
    QPushButton* button(const char* name) const;
    QLabel* emptyLabel() const { return empty_; }
    FigurePill* metric(const char* name) const;
    bool showsGrid() const { return showGrid_; }
    const QStringList& selectedIds() const { return selectedOrder_; }
    // The strip's tiles in order: each id with its count.
    QList<std::pair<QString, int>> stripTiles() const;

    void toggleSelection(const QString& id, bool selected);
    void openEditor(const std::optional<Product>& product);
    void runAction(int row, ProductRowAction action);
    void showDetails(int row);
    void showBulkActions();
    void runBulkAction(BulkAction action);
    void reset();

Q_SIGNALS:
    // The workbook import lives in its own feature; the shell opens its dialog.
    void importRequested();

private:
    QWidget* buildHeader();
    QWidget* buildProducts();
    void refreshCatalog();
    void refreshCategories();
    void refreshView();
    // The empty state, or the grid or list.
    void refreshEmptyState();
    void refreshSelection();
    void layOutGrid();
    void report(const QString& message);
    QList<ProductCategory> offeredCategories() const;
    QString language() const;
    void duplicate(const Product& product);
    void confirmDelete(const Product& product);
    void openStockAdjust(const Product& product);
    void openBarcodePrint(const QStringList& ids);
    bool eventFilter(QObject* watched, QEvent* event) override;

    ProviderContainer& container_;
    DeleteRight canDelete_;
    ProductsListModel* model_;
    SnackBar* snackBar_;
    QStringList selectedOrder_;
    QSet<QString> selected_;
    bool showGrid_ = true;
    bool lowStockOnly_ = false;
    bool showInactive_ = false;
    QHash<QString, int> counts_;
    QStringList stripShape_;  // what the strip's tiles were made from
    QLineEdit* search_ = nullptr;
    QComboBox* categoryBox_ = nullptr;
    QLabel* branchChip_ = nullptr;
    QPushButton* bulk_ = nullptr;
    QPushButton* lowChip_ = nullptr;
    QPushButton* inactiveChip_ = nullptr;
    QPushButton* listMode_ = nullptr;
    QPushButton* gridMode_ = nullptr;
    QHBoxLayout* strip_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QListView* list_ = nullptr;
    ProductGridView* grid_ = nullptr;
    QLabel* empty_ = nullptr;
    ProductRowDelegate* rowDelegate_ = nullptr;
    ProductCardDelegate* cardDelegate_ = nullptr;
    ProviderWatch<CatalogCategoriesController> categories_;
    ProviderWatch<CatalogProductsController> products_;
    ProviderWatch<ProductSearchQueryNotifier> query_;
    ProviderWatch<ProductCategoryFilterNotifier> filter_;
    ProviderWatch<CurrentBranchController> branch_;
    ProviderWatch<StoreSettingsController> store_;
    // While a stock edit is open, the quantity it shows follows the branch's and the catalog's.
    ProviderWatch<ProductInventoryNotifier> adjustedStock_;
    ProviderWatch<ProductCatalogController> adjustedCatalog_;
};

}  // namespace dovrel
