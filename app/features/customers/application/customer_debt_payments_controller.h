#pragma once

#include "core/state/controller.h"
#include "features/customers/domain/debt_payment_result.h"
#include "shared/models/customer.h"

#include <QList>
#include <QString>

namespace dovrel {

class ProviderContainer;

// The store's debt payments, a row each in debt_payments, read when asked for (newest first):
// none is held here. Recording a payment stores its row, queues its offline event and lowers the
// customer's balance in one transaction: all of it is stored or none. changed() follows each
// change of the stored payments. Reads give nothing when the store cannot be read.
class CustomerDebtPaymentsController final : public Controller {
public:
    static inline const QString eventType = QStringLiteral("customer_debt_payment_recorded");

    explicit CustomerDebtPaymentsController(ProviderContainer& container);

    // A page of all the payments, newest first.
    QList<CustomerDebtPayment> page(qsizetype offset, qsizetype limit) const;
    // One customer's payments, newest first, and what they add up to.
    QList<CustomerDebtPayment> paymentsOf(const QString& customerId) const;
    double totalPaidBy(const QString& customerId) const;

    // The server's payments replace the stored ones. Throws what the database
    // throws. Stored rows that could not be read stay, and so do payments recorded
    // here that the server has not been sent yet.
    void replaceAll(const QList<CustomerDebtPayment>& payments);

    // Records a payment of the amount from the customer with the id of `customer`, or says why
    // nothing was recorded: an amount that is not above zero at the currency's decimals, a
    // balance that is not above zero or is below the amount, or a store that could not take it.
    // The balance is the one stored when the payment is, not the one passed in.
    DebtPaymentResult recordPayment(const QString& branchId, const Customer& customer,
                                    const QString& note, double amount);

private:
    QString nextId() const;

    ProviderContainer& container_;
};

}  // namespace dovrel
