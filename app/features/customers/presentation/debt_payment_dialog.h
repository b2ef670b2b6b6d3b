#pragma once

#include "shared/models/customer.h"

#include <QDialog>

#include <optional>

class QLineEdit;

namespace dovrel {

class DetailLine;
class FormField;

// Asks for the amount and note of a debt payment; accepted with a finite amount.
class DebtPaymentDialog final : public QDialog {
public:
    DebtPaymentDialog(const Customer& customer, const QString& balanceText,
                      QWidget* parent = nullptr);

    const QString& customerId() const { return customerId_; }
    // The balance as it is now, when a change reached it while the dialog is open.
    void showBalance(const QString& balanceText);
    QString shownBalance() const;

    std::optional<double> amount() const { return amount_; }
    QString note() const;
    void save();

private:
    QString customerId_;
    DetailLine* balance_;
    FormField* amountField_;
    QLineEdit* amountEdit_;
    QLineEdit* note_;
    std::optional<double> amount_;
};

}  // namespace dovrel
