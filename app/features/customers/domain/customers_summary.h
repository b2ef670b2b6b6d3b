#pragma once

#include "shared/models/customer.h"

#include <QList>

namespace dovrel {

// The four figures over the listed customers.
struct CustomersSummary {
    int count = 0;
    int active = 0;
    int inDebt = 0;  // balance above zero at the currency's decimals
    double balance = 0;

    friend bool operator==(const CustomersSummary&, const CustomersSummary&) = default;
};

CustomersSummary summarizeCustomers(const QList<Customer>& listed, int decimals);
// Over the customers at the given positions.
CustomersSummary summarizeCustomers(const QList<Customer>& customers, const QList<qsizetype>& rows,
                                    int decimals);

}  // namespace dovrel
