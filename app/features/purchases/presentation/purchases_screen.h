/*
 * Declares a widget that ties five watched controllers to the child widgets and list models of one
 * page. Builder methods each return a part of the page as a QWidget, while the show, fill and
 * reload methods return nothing, so the page's state lives in the members they share. Const
 * accessors hand out the children as raw pointers without passing on ownership.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/customers/application/customer_list_controller.h"
#include "features/products/application/catalog_products_controller.h"
#include "features/purchases/application/purchase_controller.h"
#include "features/settings/application/store_settings_controller.h"

#include <QList>
#include <QWidget>

// Only pointers to these types appear below, so declarations are enough here. Code that calls
// through an accessor must include the real header itself.
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace dovrel {

class FigurePill;
class PurchaseLineRow;
class PurchaseProductDelegate;
class PurchaseProductModel;
class RecentPurchasesModel;
class SnackBar;

// One page for buying stock: the catalog to pick from, the draft purchase with its supplier,
// lines and total, and the purchases saved so far. Everything shown comes from the purchase
// controller; the screen only calls its operations.
class PurchasesScreen final : public QWidget {
public:
    // The class has no Q_OBJECT macro, so it can't declare signals of its own.
    explicit PurchasesScreen(ProviderContainer& container, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    QListView* productList() const { return products_; }
    PurchaseProductModel* productModel() const { return productModel_; }
    QComboBox* supplierField() const { return supplier_; }
    QLabel* dateLabel() const { return date_; }
    // The branch the purchase goes to.
    QLabel* branchLabel() const { return branch_; }
    // Returns the list by value: a list taken earlier doesn't follow when rows_ changes, and its
    // pointers may by then be stale.
    QList<PurchaseLineRow*> lineRows() const { return rows_; }
    QLabel* emptyLines() const { return emptyLines_; }
    QLabel* emptyProducts() const { return emptyProducts_; }
    QLabel* noSaved() const { return noSaved_; }
    QLabel* totalLabel() const { return total_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* saveButton() const { return save_; }
    QListView* recentList() const { return recent_; }
    RecentPurchasesModel* recentModel() const { return recentModel_; }
    SnackBar* snackBar() const { return snack_; }
    // The four header pills' values: number, items, total, saved.
    QStringList pillValues() const;

    void addProduct(int row);
    void savePurchase();

private:
    QWidget* buildHeader();
    QWidget* buildProductsColumn();
    QWidget* buildDraftColumn();
    QWidget* buildRecentColumn();
    void showDraft();
    void showTime();
    void showLines(const Purchase& draft);
    void showProducts();
    void showEmptyProducts();
    void fillSuppliers();
    void reloadRecent();
    // Hides the static QObject::tr inside this class, so a plain tr() call lands here and needs an
    // instance.
    QString tr(const char* key) const;
    QString money(double amount) const;

    // Held by reference, so the container must outlive the screen.
    ProviderContainer& container_;
    // Members are destroyed before the QWidget base deletes the child widgets, so the watches end
    // while the widgets they could update still exist.
    ProviderWatch<PurchaseController> purchase_;
    ProviderWatch<CustomerListController> suppliers_;
    ProviderWatch<CatalogProductsController> catalog_;
    ProviderWatch<StoreSettingsController> settings_;
    ProviderWatch<BranchesController> branches_;  // redraws the branch when it is renamed

    QList<FigurePill*> pills_;
    QPushButton* new_ = nullptr;
    QPushButton* save_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListView* products_ = nullptr;
    PurchaseProductModel* productModel_ = nullptr;
    PurchaseProductDelegate* productDelegate_ = nullptr;
    QLabel* emptyProducts_ = nullptr;
    QComboBox* supplier_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* branch_ = nullptr;
    QStackedWidget* linesPages_ = nullptr;
    QVBoxLayout* linesColumn_ = nullptr;
    QWidget* linesHost_ = nullptr;
    QScrollArea* linesScroll_ = nullptr;
    // The list holds plain pointers: clearing it deletes no widget, and deleting a row without
    // removing it here leaves a dangling entry.
    QList<PurchaseLineRow*> rows_;
    QLabel* emptyLines_ = nullptr;
    QLabel* total_ = nullptr;
    QListView* recent_ = nullptr;
    RecentPurchasesModel* recentModel_ = nullptr;
    QStackedWidget* recentPages_ = nullptr;
    QLabel* noSaved_ = nullptr;
    SnackBar* snack_ = nullptr;
    // Starts at -1, which no real count can equal, so "nothing shown yet" differs from "zero
    // saved".
    std::int64_t shownSavedCount_ = -1;
};

}  // namespace dovrel
