#pragma once

#include "features/products/domain/product_form.h"
#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dovrel {

class FormField;
class LocalImageBox;
class ProviderContainer;
class ToggleSwitch;

// The product the editor closes with, the branch its quantity is for, and whether the user
// asked for another new one.
struct ProductEditorResult {
    Product product;
    bool saveAndNew = false;
    QString quantityBranchId;
};

// Adds a product or edits one: builds the whole product from the form and closes with it
// (Accepted); the products screen stores it. A chosen picture is copied into the app-data
// folder at once, so the product never points at where the user picked it. Its quantity is that
// of the branch selected when it opened, which it names.
class ProductEditorDialog final : public QDialog {
public:
    ProductEditorDialog(ProviderContainer& container, std::optional<Product> product,
                        QList<ProductCategory> offered, QWidget* parent = nullptr);

    const std::optional<ProductEditorResult>& result() const { return result_; }

    FormField* field(const char* name) const;
    QLineEdit* edit(const char* name) const;
    QComboBox* categoryBox() const { return category_; }
    ToggleSwitch* activeSwitch() const { return active_; }
    QPlainTextEdit* notesEdit() const { return notes_; }
    QPushButton* pickImageButton() const { return pickImage_; }
    QPushButton* removeImageButton() const { return removeImage_; }
    QPushButton* generateButton() const { return generate_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* saveAndNewButton() const { return saveAndNew_; }
    QPushButton* cancelButton() const { return cancel_; }
    LocalImageBox* preview() const { return preview_; }
    const std::optional<QString>& imagePath() const { return form_.imagePath; }
    // Why the chosen picture was not taken; empty when nothing failed.
    QString imageNotice() const;

    void submit(bool saveAndNew);
    void pickImage();
    void removeImage();

private:
    QWidget* buildPicturePanel();
    void showPicture();
    ProductForm typedForm() const;

    ProviderContainer& container_;
    std::optional<Product> product_;
    QList<ProductCategory> offered_;
    ProductForm form_;
    QString quantityBranchId_;
    std::optional<ProductEditorResult> result_;
    QString logoPath_;
    QHBoxLayout* pictureRow_ = nullptr;
    LocalImageBox* preview_ = nullptr;
    QLabel* imageNotice_ = nullptr;
    QComboBox* category_ = nullptr;
    ToggleSwitch* active_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* pickImage_ = nullptr;
    QPushButton* removeImage_ = nullptr;
    QPushButton* generate_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* saveAndNew_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace dovrel
