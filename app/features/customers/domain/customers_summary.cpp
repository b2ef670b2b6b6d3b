/*
 * Adds up the summary figures through one shared helper, whether the customers come as a whole
 * list or as positions in one.
 */
#include "features/customers/domain/customers_summary.h"

#include "core/utils/money_rounding.h"

namespace dovrel {

namespace {

void count(CustomersSummary& summary, const Customer& c, int decimals) {
    ++summary.count;
    if (c.isActive) ++summary.active;
    // Only this test rounds: at two decimals 0.004 is no debt, yet the total still gains 0.004.
    if (MoneyRounding::round(c.balance, decimals) > 0) ++summary.inDebt;
    summary.balance += c.balance;
}

}  // namespace

CustomersSummary summarizeCustomers(const QList<Customer>& listed, int decimals) {
    CustomersSummary summary;
    for (const Customer& c : listed) count(summary, c, decimals);
    return summary;
}

CustomersSummary summarizeCustomers(const QList<Customer>& customers, const QList<qsizetype>& rows,
                                    int decimals) {
    CustomersSummary summary;
    // Each position must be a valid index into `customers`.
    for (const qsizetype i : rows) count(summary, customers[i], decimals);
    return summary;
}

}  // namespace dovrel
