#pragma once

#include "core/state/provider_watch.h"
#include "features/pos/application/pos_controller.h"
#include "features/pos/presentation/held_invoices_sheet.h"
#include "features/settings/application/operational_settings_controller.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace dovrel {

class CartLineRow;

// The counter's cart column; it changes the cart only through PosController.
class CartPanel final : public QWidget {
    Q_OBJECT
public:
    CartPanel(ProviderContainer& container, QLineEdit* customerField, QWidget* parent);

    void setCheckoutInProgress(bool running);
    // The pay-now button says so while its receipt prints.
    void setReceiptPrinting(bool printing);

    QPushButton* clearButton() const { return clear_; }
    QPushButton* holdButton() const { return hold_; }
    QPushButton* heldButton() const { return held_; }
    QPushButton* payNowButton() const { return payNow_; }
    QPushButton* saveButton() const { return save_; }
    QComboBox* orderTypeField() const { return orderType_; }
    QLabel* totalLabel() const { return total_; }
    QLineEdit* quantityField(const QString& productId) const;
    HeldInvoicesSheet* heldSheet() const { return sheet_; }

    // The quantity being typed, applied before a sale or a hold; false when it was refused.
    [[nodiscard]] bool applyTypedQuantity();
    void holdCurrentInvoice();
    void showHeldInvoicesSheet();

Q_SIGNALS:
    void saveRequested();
    void payNowRequested();
    void noticeRaised(const QString& text, bool isError);

private:
    void refresh();
    void syncLines(const PosState& state);
    CartLineRow* newLineRow();
    void handlePendingQuantityFocus(const PosState& state);
    bool applyQuantityChange(const QString& productId, const QString& text);
    void restoreQuantity(const QString& productId);
    void resume(const QString& heldId);
    QString money(double amount) const;

    ProviderContainer& container_;
    QPointer<QLineEdit> customer_;
    ProviderWatch<PosController> pos_;
    ProviderWatch<OperationalSettingsController> settings_;
    bool checkingOut_ = false;
    bool printing_ = false;
    std::optional<int> handledFocusKey_;

    QLabel* count_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* hold_ = nullptr;
    QPushButton* held_ = nullptr;
    QComboBox* orderType_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* lines_ = nullptr;
    QVBoxLayout* linesLayout_ = nullptr;
    QWidget* scroll_ = nullptr;
    QHash<QString, CartLineRow*> rows_;
    // Rows of lines that left the cart, hidden, for the next lines: a new row costs more than
    // the rest of a scan.
    QList<CartLineRow*> spareRows_;
    static constexpr int kSpareRows = 4;
    QLabel* total_ = nullptr;
    QPushButton* payNow_ = nullptr;
    QPushButton* save_ = nullptr;
    QPointer<HeldInvoicesSheet> sheet_;
};

}  // namespace dovrel
