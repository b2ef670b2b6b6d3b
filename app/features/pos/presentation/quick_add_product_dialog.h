#pragma once

#include "shared/models/product.h"

#include <QCoroTask>
#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dovrel {

class ProviderContainer;

// Creates a product from the counter with the essentials and hands it back for the cart.
class QuickAddProductDialog final : public QDialog {
public:
    QuickAddProductDialog(ProviderContainer& container, const QString& barcode, QWidget* parent);

    // The created product, or none when closed without saving.
    static QCoro::Task<std::optional<Product>> show(ProviderContainer& container,
                                                    const QString& barcode, QWidget* parent);

    std::optional<Product> created() const { return created_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* barcodeField() const { return barcode_; }
    QLineEdit* priceField() const { return price_; }
    QLineEdit* costField() const { return cost_; }
    QLineEdit* quantityField() const { return quantity_; }
    QComboBox* categoryField() const { return category_; }
    QPushButton* saveButton() const { return save_; }
    QString errorOf(const QLineEdit* field) const;
    // Why the product could not be stored; empty while nothing failed.
    QString failureText() const;

private:
    bool validate();
    void save();
    void setSaving(bool saving);
    QLineEdit* field(const QString& label, QLabel** error, QWidget* host);

    ProviderContainer& container_;
    QLineEdit* name_ = nullptr;
    QLineEdit* barcode_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* cost_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QComboBox* category_ = nullptr;
    QLabel* nameError_ = nullptr;
    QLabel* barcodeError_ = nullptr;
    QLabel* priceError_ = nullptr;
    QLabel* costError_ = nullptr;
    QLabel* quantityError_ = nullptr;
    QLabel* failure_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    bool saving_ = false;
    std::optional<Product> created_;
};

}  // namespace dovrel
