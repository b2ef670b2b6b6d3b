/*
 * Declares the sales counter's screen: a QWidget that keeps a stack, a panel with a button for
 * opening a work shift, the selling area and the cart. It watches six controllers through members
 * built on one shared container, and the private refresh methods cover the shift, branch, products
 * and categories. Work that has to wait, such as opening or closing a shift, printing or running a
 * dialog, is declared as a QCoro task, while the checkout steps are plain calls.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/branches/application/current_branch_controller.h"
#include "features/pos/application/filtered_pos_products_controller.h"
#include "features/pos/application/pos_controller.h"
#include "features/products/application/catalog_categories_controller.h"
#include "features/work_sessions/application/active_work_shift_controller.h"
#include "shared/models/product.h"
#include "shared/models/sale.h"

#include <QCoroTask>
#include <QPoint>
#include <QWidget>

#include <optional>

// Forward declarations are enough for the pointers held below; code that calls into these widgets
// has to include their own headers.
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace dovrel {

class CartPanel;
class PosNoticeBanner;
class PosProductDelegate;
class PosProductModel;
class ShiftRequiredPanel;
class SnackBar;

// The counter: product grid and search, the cart panel, and the checkout roads.
class PosScreen final : public QWidget {
public:
    explicit PosScreen(ProviderContainer& container, QWidget* parent = nullptr);

    static constexpr int kCartWidth = 386;
    static constexpr int kColumns = 5;
    static constexpr int kRowsInSight = 3;
    static constexpr int kColumnsWithoutPictures = 4;
    static constexpr int kPrintDelayMs = 120;

    // The getters return the stored pointers as they are, so calling one neither creates a widget
    // nor hands over its ownership.
    ShiftRequiredPanel* shiftPanel() const { return shiftPanel_; }
    QWidget* counter() const { return counter_; }
    QLineEdit* searchField() const { return search_; }
    QLineEdit* customerField() const { return customer_; }
    QListView* grid() const { return grid_; }
    CartPanel* cartPanel() const { return cart_; }
    PosNoticeBanner* notice() const { return notice_; }
    SnackBar* snackBar() const { return snackBar_; }
    // Returned by value: a list taken earlier does not follow later changes to chips_.
    QList<QPushButton*> categoryChips() const { return chips_; }
    QPushButton* addProductButton() const { return addProduct_; }
    QPushButton* shortageButton() const { return shortage_; }
    // The branch the counter sells on.
    QLabel* branchLabel() const { return branch_; }
    // Shown while the open shift stands on a branch the store no longer lists, with its close.
    QWidget* lostShiftLine() const { return lostShift_; }
    QLabel* lostShiftText() const { return lostShiftText_; }
    QPushButton* closeLostShiftButton() const { return closeLostShift_; }

    void showPosNotice(const QString& text, bool isError = false);
    void submitQuickSearch();
    // Records a shortage, of the product when one is given, through the entry dialog.
    QCoro::Task<> openQuickShortageEntry(std::optional<Product> product);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Runs only for objects on which this screen was installed as an event filter. Returning true
    // stops the event there; returning false lets it go on to the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshShift();
    void refreshBranch();
    QCoro::Task<> closeShift();
    void refreshProducts();
    void refreshCategories();
    void layoutGrid();
    void addProductToCart(const Product& product);
    void checkout(bool printReceipt);
    void completeSale(bool printReceipt);
    // Both arguments are taken by value, so the coroutine frame owns them and they stay valid
    // after a suspension, when the caller's own variables may be gone.
    QCoro::Task<> printSaleInBackground(Sale sale, QString branchName);
    QCoro::Task<> openQuickAddProduct(QString barcode);
    void tileClicked(const QModelIndex& index);
    QCoro::Task<> openShift();
    // Hides QObject::tr inside this class, so an unqualified tr("...") calls this member and needs
    // a screen object.
    QString tr(const char* key) const;
    // Hands the search text to the counter.
    void applySearch();

    // Held by reference and not owned, so the container must outlive the screen. It is declared
    // before the watches because members are initialised in declaration order.
    ProviderContainer& container_;
    ProviderWatch<ActiveWorkShiftController> shift_;
    ProviderWatch<PosController> pos_;
    ProviderWatch<FilteredPosProductsController> products_;
    ProviderWatch<CatalogCategoriesController> categories_;
    ProviderWatch<CurrentBranchController> currentBranch_;
    ProviderWatch<BranchesController> branches_;

    QStackedWidget* stack_ = nullptr;
    ShiftRequiredPanel* shiftPanel_ = nullptr;
    QWidget* counter_ = nullptr;
    QLineEdit* search_ = nullptr;
    QString chipsFor_;  // the category the chips show as chosen
    QLineEdit* customer_ = nullptr;
    QPushButton* addProduct_ = nullptr;
    QPushButton* shortage_ = nullptr;
    QLabel* branch_ = nullptr;
    QWidget* lostShift_ = nullptr;
    QLabel* lostShiftText_ = nullptr;
    QPushButton* closeLostShift_ = nullptr;
    // A fresh QPoint is (0, 0), which is also a real position, so the value alone does not tell
    // whether a press was stored.
    QPoint pressedAt_;
    QHBoxLayout* chipRow_ = nullptr;
    QList<QPushButton*> chips_;
    QListView* grid_ = nullptr;
    PosProductModel* model_ = nullptr;
    PosProductDelegate* delegate_ = nullptr;
    CartPanel* cart_ = nullptr;
    PosNoticeBanner* notice_ = nullptr;
    SnackBar* snackBar_ = nullptr;
    bool checkingOut_ = false;
};

}  // namespace dovrel
