#pragma once

#include "shared/models/product.h"
#include "shared/widgets/product_picker_model.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>

#include <optional>

class QLineEdit;
class QListView;
class QPushButton;

namespace dovrel {

class Translator;

// Chooses one product of a given list by part of its name, SKU or barcode. Changes nothing.
class ProductPickerDialog : public QDialog {
public:
    ProductPickerDialog(QList<Product> products, const Translator& translator,
                        QWidget* parent = nullptr);

    // Opens the dialog over `parent` and completes with the product the user clicked, or none
    // when the dialog is cancelled or closed.
    static QCoro::Task<std::optional<Product>> pick(QWidget* parent, QList<Product> products);

    // The clicked product, once accepted.
    std::optional<Product> selectedProduct() const { return selected_; }

    QLineEdit* searchField() const { return search_; }
    QListView* listView() const { return list_; }
    QPushButton* cancelButton() const { return cancel_; }
    const ProductPickerModel& model() const { return *model_; }

private:
    void choose(int row);
    void fitList();

    ProductPickerModel* model_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListView* list_ = nullptr;
    QPushButton* cancel_ = nullptr;
    int chromeHeight_ = 0;
    std::optional<Product> selected_;
};

}  // namespace dovrel
