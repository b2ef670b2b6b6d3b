/*
 * Declares the dialog that collects a supplier operation. show() opens it and yields the payload,
 * or none when it closes without being accepted; the accessors expose the fields and their rows to
 * callers.
 */
#pragma once

#include "features/quick_actions/domain/quick_action_payloads.h"
#include "features/quick_actions/presentation/quick_form_dialog.h"
#include "shared/models/customer.h"

#include <QList>

class QComboBox;
class QLineEdit;

namespace dovrel {

class ProviderContainer;

// "تسديد مورد / دين مورد": a supplier, an amount and whether it is paid or owed.
class QuickSupplierDialog final : public QuickFormDialog {
public:
    using Payload = QuickSupplierPayload;

    QuickSupplierDialog(const QList<Customer>& suppliers, QWidget* parent);

    static QCoro::Task<std::optional<Payload>> show(ProviderContainer& container, QWidget* parent);

    std::optional<Payload> payload() const { return payload_; }
    QComboBox* supplierField() const { return supplier_; }
    QLineEdit* amountField() const { return amount_; }
    QComboBox* kindField() const { return kind_; }
    FormField* supplierRow() const { return supplierRow_; }
    FormField* amountRow() const { return amountRow_; }

protected:
    bool check() override;

private:
    QComboBox* supplier_;
    QLineEdit* amount_;
    QComboBox* kind_;
    // The constructor fills this from what addField() returns, and amountRow_ through addLine()'s
    // out parameter.
    FormField* supplierRow_ = nullptr;
    FormField* amountRow_ = nullptr;
    // Empty until check() first passes; a later failing check leaves the earlier value in place.
    std::optional<Payload> payload_;
};

}  // namespace dovrel
