#pragma once

#include "shared/models/product.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace dovrel {

class FormField;

// Asks for the counted quantity of a product on the branch, any 64-bit whole number; closes with
// it (Accepted). Text that is not a whole number, or one past 64 bits, stays in the field with
// the reason (readStockQuantity). Changes nothing itself.
class StockAdjustDialog final : public QDialog {
public:
    StockAdjustDialog(const Product& product, const QString& branchName,
                      QWidget* parent = nullptr);

    std::optional<qint64> quantity() const { return quantity_; }
    QLineEdit* quantityEdit() const { return edit_; }
    FormField* quantityField() const { return field_; }
    QPushButton* saveButton() const { return save_; }

    void submit();
    // The quantity stored now, when it changed while the dialog is open: it fills the field
    // unless the user has typed a count of their own.
    void showStock(qint64 quantity);

private:
    QLineEdit* edit_ = nullptr;
    FormField* field_ = nullptr;
    QPushButton* save_ = nullptr;
    std::optional<qint64> quantity_;
};

}  // namespace dovrel
