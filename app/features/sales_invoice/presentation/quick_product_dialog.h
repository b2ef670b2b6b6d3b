#pragma once

#include "shared/models/product.h"

#include <QCoroTask>
#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace dovrel {

class ProviderContainer;

// Adds a product to the catalog from six fields and hands it back for the invoice.
class QuickProductDialog final : public QDialog {
public:
    QuickProductDialog(ProviderContainer& container, const QString& initialBarcode,
                       QWidget* parent = nullptr);

    // Completes with the stored product, or none when cancelled or closed.
    static QCoro::Task<std::optional<Product>> show(ProviderContainer& container, QWidget* parent,
                                                    QString initialBarcode);

    const std::optional<Product>& created() const { return created_; }

private:
    QLineEdit* field(const char* name, const QString& text);
    QLabel* error(const char* name);
    void add();

    ProviderContainer& container_;
    QLineEdit* name_;
    QLineEdit* barcode_;
    QComboBox* category_;
    QLineEdit* price_;
    QLineEdit* cost_;
    QLineEdit* quantity_;
    QLabel* nameError_;
    QLabel* barcodeError_;
    QLabel* priceError_;
    QLabel* costError_;
    QLabel* quantityError_;
    QLabel* failure_;
    std::optional<Product> created_;
};

}  // namespace dovrel
