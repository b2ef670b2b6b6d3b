#pragma once

#include "shared/models/customer.h"

#include <QCoroTask>
#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;

namespace dovrel {

// Builds a customer from a name and a phone; stores nothing.
class QuickCustomerDialog final : public QDialog {
public:
    explicit QuickCustomerDialog(QWidget* parent = nullptr);

    // Completes with the new customer, or none when cancelled or closed.
    static QCoro::Task<std::optional<Customer>> show(QWidget* parent);

    const std::optional<Customer>& result() const { return result_; }

private:
    void save();

    QLineEdit* name_;
    QLineEdit* phone_;
    QLabel* nameError_;
    std::optional<Customer> result_;
};

}  // namespace dovrel
