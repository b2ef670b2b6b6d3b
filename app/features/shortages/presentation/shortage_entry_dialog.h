/*
 * Declares a form dialog that can be used in two ways. The static show() opens it, waits and
 * returns the entry, while code that constructs it directly can reach the fields through the
 * getters, call submit() and read built(). The form's values live in form_, apart from the
 * widgets, and the three watches keep the choices current while the dialog is open.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/customers/application/customer_list_controller.h"
#include "features/products/application/catalog_products_controller.h"
#include "features/shortages/domain/shortage_entry.h"
#include "features/shortages/domain/shortage_entry_form.h"
#include "shared/models/product.h"

#include <QCoroTask>
#include <QDialog>

#include <optional>

// Only pointers to these are held here, so the full Qt headers are left to the source file.
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace dovrel {

class FormField;

// Records a shortage or edits one, and hands the entry back; it stores nothing itself.
class ShortageEntryDialog final : public QDialog {
public:
    // With an entry the dialog edits it; without one it records a new shortage. The container is
    // kept by reference and must outlive the dialog.
    ShortageEntryDialog(ProviderContainer& container, std::optional<ShortageEntry> entry,
                        std::optional<Product> product, QWidget* parent);

    using QDialog::show;
    // The entry built, or none when the dialog was closed without saving.
    static QCoro::Task<std::optional<ShortageEntry>> show(ProviderContainer& container,
                                                          std::optional<ShortageEntry> entry,
                                                          std::optional<Product> product,
                                                          QWidget* parent);

    // Stays none until submit() passes the validation.
    std::optional<ShortageEntry> built() const { return built_; }
    // The live values, changing with each edit; the reference is good only while the dialog
    // exists.
    const ShortageEntryForm& form() const { return form_; }

    // These widgets belong to the dialog. Setting a line edit's text or a combo box's index from
    // code does not update form(), which follows the user's edits; the notes field is the
    // exception.
    QPushButton* productsSegment() const { return productsSegment_; }
    QPushButton* manualSegment() const { return manualSegment_; }
    QLineEdit* itemNameField() const { return itemName_; }
    QLineEdit* productSearchField() const { return productSearch_; }
    QListWidget* suggestions() const { return suggestions_; }
    QWidget* suggestionsPanel() const { return suggestionsPanel_; }
    QLineEdit* quantityField() const { return quantity_; }
    QComboBox* branchField() const { return branch_; }
    QComboBox* supplierField() const { return supplier_; }
    QComboBox* statusField() const { return status_; }
    QPlainTextEdit* notesField() const { return notes_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The message under each checked field; empty when it passed.
    QString itemNameError() const;
    QString productError() const;
    QString quantityError() const;
    QString branchError() const;

    // Closes the dialog only when the form is valid; otherwise it stays open with the messages
    // shown.
    void submit();

private:
    void setManual(bool manual);
    void chooseProduct(const Product& product);
    void productTyped(const QString& text);
    void refresh();
    void fillSuggestions();
    void fillBranches();
    void fillSuppliers();
    const Product* selectedProduct() const;

    ProviderContainer& container_;
    // Whether this is set decides between editing and adding; it is not altered by the form.
    std::optional<ShortageEntry> entry_;
    ShortageEntryForm form_;
    // The text of the search field, kept apart from form_ because half-typed text names no
    // product.
    QString productText_;
    std::optional<ShortageEntry> built_;

    // Assigned at the end of the constructor. As members they are destroyed before the base class
    // deletes the child widgets their callbacks use.
    ProviderWatch<CatalogProductsController> catalog_;
    ProviderWatch<BranchesController> branches_;
    ProviderWatch<CustomerListController> suppliers_;

    QPushButton* productsSegment_ = nullptr;
    QPushButton* manualSegment_ = nullptr;
    QLineEdit* itemName_ = nullptr;
    QLineEdit* productSearch_ = nullptr;
    QListWidget* suggestions_ = nullptr;
    QWidget* suggestionsPanel_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QComboBox* branch_ = nullptr;
    QComboBox* supplier_ = nullptr;
    QComboBox* status_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
    FormField* itemNameBox_ = nullptr;
    FormField* productBox_ = nullptr;
    FormField* quantityBox_ = nullptr;
    FormField* branchBox_ = nullptr;
};

}  // namespace dovrel
