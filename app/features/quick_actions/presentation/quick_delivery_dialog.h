#pragma once

#include "features/quick_actions/domain/quick_action_payloads.h"
#include "features/quick_actions/presentation/quick_form_dialog.h"

class QLineEdit;

namespace dovrel {

// "توصيل سريع": who receives the order, where, the driver and the amount to collect.
class QuickDeliveryDialog final : public QuickFormDialog {
public:
    using Payload = QuickDeliveryPayload;

    explicit QuickDeliveryDialog(QWidget* parent);

    static QCoro::Task<std::optional<Payload>> show(QWidget* parent);

    std::optional<Payload> payload() const { return payload_; }
    QLineEdit* customerField() const { return customer_; }
    QLineEdit* phoneField() const { return phone_; }
    QLineEdit* addressField() const { return address_; }
    QLineEdit* driverField() const { return driver_; }
    QLineEdit* amountField() const { return amount_; }
    // The fields' messages in the order above; empty for a field that passed.
    QStringList errors() const;

protected:
    bool check() override;

private:
    FormField* customerRow_ = nullptr;
    FormField* phoneRow_ = nullptr;
    FormField* addressRow_ = nullptr;
    FormField* driverRow_ = nullptr;
    FormField* amountRow_ = nullptr;
    QLineEdit* customer_;
    QLineEdit* phone_;
    QLineEdit* address_;
    QLineEdit* driver_;
    QLineEdit* amount_;
    std::optional<Payload> payload_;
};

}  // namespace dovrel
