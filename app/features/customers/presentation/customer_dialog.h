#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/customers/domain/customer_form.h"

#include <QDialog>
#include <QList>

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace dovrel {

class FormField;
class ToggleSwitch;
class Translator;

// Adds or edits a customer or supplier. Accepted with the record to save; a blank name or phone
// shows "الحقل مطلوب" under its field and keeps the dialog open. The branch box follows the
// store's branch list: a chosen branch the list loses gives way to the one new documents go to.
class CustomerDialog final : public QDialog {
public:
    CustomerDialog(const std::optional<Customer>& edited, ProviderContainer& container,
                   int decimals, const Translator& translator, QWidget* parent = nullptr);

    const std::optional<Customer>& result() const { return result_; }
    CustomerForm form() const;
    void save();
    // The edited customer as stored now, when a change reached it while the dialog is open: an
    // untouched balance shows the new one, so that a save does not put an older balance back.
    void showStored(const Customer& stored);
    std::optional<QString> editedId() const;

private:
    void fillBranches(const QString& chosen);

    ProviderContainer& container_;
    ProviderWatch<BranchesController> branches_;
    std::optional<Customer> edited_;
    int decimals_;
    std::optional<Customer> result_;
    FormField* nameField_;
    FormField* phoneField_;
    QLineEdit* name_;
    QLineEdit* phone_;
    QLineEdit* whatsapp_;
    QLineEdit* balance_;
    QLineEdit* address_;
    QPlainTextEdit* notes_;
    QComboBox* type_;
    QComboBox* branch_;
    ToggleSwitch* active_;
};

}  // namespace dovrel
