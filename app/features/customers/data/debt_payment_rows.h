#pragma once

#include "core/utils/date_time.h"
#include "shared/models/customer_debt_payment.h"

#include <QList>
#include <QString>

namespace dovrel {

class LocalDatabaseService;

// The rows of debt_payments are read where they are needed, newest first by payment time; rows
// whose JSON is not an object are left as stored and skipped (a time missing from a row reads as
// readTime). Nothing without an open store; each throws what the database throws.

// A page of every customer's payments.
QList<CustomerDebtPayment> readDebtPayments(LocalDatabaseService& db, TimePoint readTime,
                                            qsizetype offset, qsizetype limit);
// The payments of one customer.
QList<CustomerDebtPayment> readDebtPaymentsOf(LocalDatabaseService& db, const QString& customerId,
                                              TimePoint readTime);
// What one customer has paid in all, amounts read as the records read them.
double sumDebtPaymentsOf(LocalDatabaseService& db, const QString& customerId);
bool isDebtPaymentStored(LocalDatabaseService& db, const QString& id);

// A new row above every stored payment; throws DatabaseError when the id is
// taken. Joins an open transaction.
void insertDebtPayment(LocalDatabaseService& db, const CustomerDebtPayment& payment);

// The rows become the given payments, the first the newest; rows that could not
// be read stay, and so do payments recorded here whose offline event (of `eventType`,
// under the payment's id) still waits to be sent, until the server lists them.
void replaceDebtPayments(LocalDatabaseService& db, const QList<CustomerDebtPayment>& payments,
                         const QString& eventType);

}  // namespace dovrel
