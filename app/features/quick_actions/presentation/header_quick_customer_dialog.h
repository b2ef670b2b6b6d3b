/*
 * Declares the customer dialog, whose payload is set by check() and read once the dialog has
 * closed.
 */
#pragma once

#include "features/quick_actions/domain/quick_action_payloads.h"
#include "features/quick_actions/presentation/quick_form_dialog.h"

class QLineEdit;

namespace dovrel {

// The header's "إضافة عميل": a name and a phone.
class HeaderQuickCustomerDialog final : public QuickFormDialog {
public:
    using Payload = QuickCustomerPayload;

    explicit HeaderQuickCustomerDialog(QWidget* parent);

    static QCoro::Task<std::optional<Payload>> show(QWidget* parent);

    std::optional<Payload> payload() const { return payload_; }
    QLineEdit* nameField() const { return name_; }
    QLineEdit* phoneField() const { return phone_; }
    FormField* nameRow() const { return nameRow_; }
    FormField* phoneRow() const { return phoneRow_; }

protected:
    bool check() override;

private:
    // The rows must stay declared above the edits: addLine fills them while the edits are
    // initialised, and a later nullptr default would wipe the pointers again.
    FormField* nameRow_ = nullptr;
    FormField* phoneRow_ = nullptr;
    QLineEdit* name_;
    QLineEdit* phone_;
    std::optional<Payload> payload_;
};

}  // namespace dovrel
