/*
 * Declares the expense dialog: the constructor takes the chart directly, while show() fetches it
 * from the container, so the form itself does not depend on the container.
 */
#pragma once

#include "features/accounts/domain/account.h"
#include "features/quick_actions/domain/quick_action_payloads.h"
#include "features/quick_actions/presentation/quick_form_dialog.h"

#include <QList>

class QComboBox;
class QLineEdit;

namespace dovrel {

class ProviderContainer;

// "إضافة صرفية": an amount, a statement and the account the money is spent on.
class QuickExpenseDialog final : public QuickFormDialog {
public:
    using Payload = QuickExpensePayload;

    QuickExpenseDialog(const QList<Account>& chart, QWidget* parent);

    static QCoro::Task<std::optional<Payload>> show(ProviderContainer& container, QWidget* parent);

    std::optional<Payload> payload() const { return payload_; }
    QLineEdit* amountField() const { return amount_; }
    QLineEdit* descriptionField() const { return description_; }
    QComboBox* accountField() const { return account_; }
    FormField* amountRow() const { return amountRow_; }
    FormField* descriptionRow() const { return descriptionRow_; }

protected:
    bool check() override;

private:
    // The constructor body assigns the edits and rows, so their order of declaration does not
    // matter here.
    QLineEdit* amount_;
    QLineEdit* description_;
    QComboBox* account_;
    FormField* amountRow_ = nullptr;
    FormField* descriptionRow_ = nullptr;
    // Empty until check() has passed; a failed check leaves it untouched.
    std::optional<Payload> payload_;
};

}  // namespace dovrel
