#pragma once

#include "core/state/state_controller.h"
#include "features/customers/domain/debt_payment_result.h"
#include "shared/models/customer.h"

#include <QList>
#include <QString>

namespace dovrel {

class ProviderContainer;

// The store's debt payments, newest first, a row each in debt_payments, read
// while the controller is built. Recording a payment stores its row, queues its
// offline event and lowers the customer's balance in one transaction: all of it
// is stored or none.
class CustomerDebtPaymentsController final : public StateController<QList<CustomerDebtPayment>> {
public:
    static inline const QString eventType = QStringLiteral("customer_debt_payment_recorded");

    explicit CustomerDebtPaymentsController(ProviderContainer& container);

    // The server's payments, sorted newest first. Throws what the database
    // throws; the list is set anyway. Stored rows that could not be read stay.
    void replaceAll(const QList<CustomerDebtPayment>& payments);

    // Records a payment of the amount, capped at the customer's balance as passed in, or says
    // why nothing was recorded: an amount or a balance that is not above zero at the currency's
    // decimals, or a store that could not take it.
    DebtPaymentResult recordPayment(const QString& branchId, const Customer& customer,
                                    const QString& note, double amount);

private:
    QString nextId() const;

    ProviderContainer& container_;
};

}  // namespace dovrel
