#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/branches/application/selected_branch_notifier.h"
#include "features/inventory_transfers/application/inventory_transfer_draft_controller.h"
#include "features/inventory_transfers/application/inventory_transfers_controller.h"
#include "features/products/application/catalog_base_products_controller.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTableView;
class QVBoxLayout;

namespace dovrel {

class SnackBar;
class TransferDetailsDialog;
class TransferProductModel;
class TransfersTableModel;

// Moving stock between branches: pick the two branches, collect products the sender holds
// with their quantities, save, and look through the saved transfers. The draft is the draft
// controller's, which outlives the screen; the boxes show it whoever changed it.
class InventoryTransferScreen final : public QWidget {
public:
    explicit InventoryTransferScreen(ProviderContainer& container, QWidget* parent = nullptr);

    QComboBox* fromField() const { return from_; }
    QComboBox* toField() const { return to_; }
    QLineEdit* notesField() const { return notes_; }
    QLineEdit* searchField() const { return search_; }
    QLineEdit* quantityField() const { return quantity_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* lastButton() const { return last_; }
    QListView* productStrip() const { return strip_; }
    TransferProductModel* productModel() const { return productModel_; }
    QLabel* noProducts() const { return noProducts_; }
    QWidget* draftBox() const { return draftBox_; }
    QTableView* table() const { return table_; }
    TransfersTableModel* tableModel() const { return tableModel_; }
    QLabel* noTransfers() const { return noTransfers_; }
    SnackBar* snackBar() const { return snack_; }
    const QList<InventoryTransferItem>& draft() const { return draft_.current().state().items; }
    // Each metric card's value and caption, in order.
    QStringList metricTexts() const;
    // The draft box's rows as "name | quantity | available".
    QStringList draftRowTexts() const;

    void addDraftItem(int productRow);
    void removeDraftItem(const QString& productId);
    void saveTransfer();
    // Opened without waiting; it goes when closed.
    TransferDetailsDialog* showTransferDetails(const InventoryTransfer& transfer);

private:
    QWidget* buildUpperCard();
    QWidget* buildLowerCard();
    void rebuild();
    // What a change of the draft changes on screen.
    void followDraft();
    void showBranches();
    void showDraftFigures();
    void showProducts();
    void showSearchOutcome();
    void showDraft();
    void reloadTable();
    QString sendingBranch() const;
    // Whether the store still lists the sending branch.
    bool senderListed() const;
    std::optional<QString> receivingBranch() const;
    qint64 available(const QString& productId, const QString& branchId) const;
    QHash<QString, QString> branchNames() const;

    ProviderContainer& container_;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<CatalogBaseProductsController> catalog_;
    ProviderWatch<InventoryTransfersController> transfers_;
    ProviderWatch<SelectedBranchNotifier> selected_;
    ProviderWatch<InventoryTransferDraftController> draft_;

    QList<std::pair<QLabel*, QLabel*>> metrics_;
    QPushButton* last_ = nullptr;
    QComboBox* from_ = nullptr;
    QComboBox* to_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QPushButton* clear_ = nullptr;
    QListView* strip_ = nullptr;
    TransferProductModel* productModel_ = nullptr;
    QLabel* noProducts_ = nullptr;
    QWidget* draftBox_ = nullptr;
    QLabel* draftTotal_ = nullptr;
    QVBoxLayout* draftRows_ = nullptr;
    QList<QWidget*> draftRowWidgets_;
    QPushButton* save_ = nullptr;
    QStackedWidget* lowerPages_ = nullptr;
    QLabel* noTransfers_ = nullptr;
    QTableView* table_ = nullptr;
    TransfersTableModel* tableModel_ = nullptr;
    SnackBar* snack_ = nullptr;
    std::int64_t shownCount_ = -1;
    QString shownSender_;  // the branch whose products are listed
};

}  // namespace dovrel
