#pragma once

#include "shared/models/customer.h"

#include <QDialog>
#include <QList>

#include <functional>

#include <optional>

class QComboBox;
class QLineEdit;

namespace dovrel {

class FormField;

// Asks which customer paid how much, with an optional note; accepted only when the checks pass.
class DebtSettlementDialog final : public QDialog {
public:
    using MoneyText = std::function<QString(double)>;

    DebtSettlementDialog(const QList<Customer>& customers, const std::optional<QString>& presetId,
                         int decimals, const MoneyText& money, QWidget* parent = nullptr);

    // The offered customers as they are now: the balances shown and weighed follow a change
    // made while the dialog is open; the chosen customer stays chosen while offered.
    void showCustomers(const QList<Customer>& customers);

    std::optional<Customer> customer() const;
    std::optional<double> amount() const { return amount_; }
    QString note() const;
    void save();

    QComboBox* customerBox() const { return customerBox_; }
    QLineEdit* amountEdit() const { return amountEdit_; }
    FormField* amountField() const { return amountField_; }
    FormField* customerField() const { return customerField_; }

private:
    QList<Customer> customers_;
    int decimals_;
    MoneyText money_;
    QComboBox* customerBox_;
    QLineEdit* amountEdit_;
    QLineEdit* note_;
    FormField* customerField_;
    FormField* amountField_;
    std::optional<double> amount_;
};

}  // namespace dovrel
