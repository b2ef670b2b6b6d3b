#pragma once

#include "features/reports/domain/product_balances_report.h"

#include <QDialog>

#include <optional>

class QLineEdit;

namespace dovrel {

class FormField;

// Sets one product's stock in the report's branch by hand, as the row was when it opened.
class QuickStockEditDialog final : public QDialog {
public:
    QuickStockEditDialog(const ProductBalanceRow& row, const QString& branchName,
                         bool allowNegative, QWidget* parent = nullptr);

    std::optional<qint64> quantity() const { return quantity_; }
    QString reason() const;
    QString notes() const;
    void save();
    // The stock stored now, when it changed while the dialog is open: shown as the current
    // stock, and as the new one unless the user has typed a count of their own.
    void showStock(qint64 quantity);

    QLineEdit* quantityEdit() const { return quantityEdit_; }
    QLineEdit* currentStock() const { return current_; }
    QLineEdit* reasonEdit() const { return reason_; }
    FormField* quantityField() const { return quantityField_; }
    FormField* reasonField() const { return reasonField_; }

private:
    bool allowNegative_;
    QLineEdit* current_;
    QLineEdit* quantityEdit_;
    QLineEdit* reason_;
    QLineEdit* notes_;
    FormField* quantityField_;
    FormField* reasonField_;
    std::optional<qint64> quantity_;
};

}  // namespace dovrel
