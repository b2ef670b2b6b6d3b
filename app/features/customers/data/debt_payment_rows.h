#pragma once

#include "core/utils/date_time.h"
#include "features/customers/domain/customer_debt_payment.h"

#include <QList>

namespace dovrel {

class LocalDatabaseService;

// The rows of debt_payments, newest first by payment time; rows whose JSON is
// not an object are left as stored and counted.
struct StoredDebtPayments {
    QList<CustomerDebtPayment> payments{};
    int unreadable = 0;
};

// Nothing without an open store. Throws what the database throws when the table
// cannot be read.
StoredDebtPayments readDebtPayments(LocalDatabaseService& db, TimePoint readTime);

// A new row above every stored payment; throws DatabaseError when the id is
// taken. Joins an open transaction.
void insertDebtPayment(LocalDatabaseService& db, const CustomerDebtPayment& payment);

// The rows become the given payments, the first the newest; rows that could not
// be read stay.
void replaceDebtPayments(LocalDatabaseService& db, const QList<CustomerDebtPayment>& payments);

}  // namespace dovrel
