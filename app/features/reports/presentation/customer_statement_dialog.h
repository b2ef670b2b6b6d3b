#pragma once

#include "features/reports/domain/sales_report.h"
#include "shared/models/customer_debt_payment.h"

#include <QDialog>
#include <QList>

#include <functional>

class QListWidget;

namespace dovrel {

// A customer's recorded invoices with what each still owes, beside the payments of its debt;
// it shows what it was given and does not follow later changes.
class CustomerStatementDialog final : public QDialog {
public:
    using MoneyText = std::function<QString(double)>;

    CustomerStatementDialog(const QString& customerName, const QList<SalesReportRow>& sales,
                            const QList<CustomerDebtPayment>& payments, const MoneyText& money,
                            QWidget* parent = nullptr);

    QListWidget* salesList() const { return sales_; }
    QListWidget* paymentsList() const { return payments_; }

private:
    QListWidget* sales_;
    QListWidget* payments_;
};

}  // namespace dovrel
