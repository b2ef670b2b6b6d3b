#pragma once

#include "shared/models/customer.h"

#include <QDialog>

#include <optional>

class QLineEdit;

namespace dovrel {

class FormField;

// Asks for the amount and note of a debt payment; accepted with a finite amount.
class DebtPaymentDialog final : public QDialog {
public:
    DebtPaymentDialog(const Customer& customer, const QString& balanceText,
                      QWidget* parent = nullptr);

    std::optional<double> amount() const { return amount_; }
    QString note() const;
    void save();

private:
    FormField* amountField_;
    QLineEdit* amountEdit_;
    QLineEdit* note_;
    std::optional<double> amount_;
};

}  // namespace dovrel
