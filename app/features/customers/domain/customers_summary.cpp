#include "features/customers/domain/customers_summary.h"

#include "core/utils/money_rounding.h"

namespace dovrel {

CustomersSummary summarizeCustomers(const QList<Customer>& listed, int decimals) {
    CustomersSummary summary;
    for (const Customer& c : listed) {
        ++summary.count;
        if (c.isActive) ++summary.active;
        if (MoneyRounding::round(c.balance, decimals) > 0) ++summary.inDebt;
        summary.balance += c.balance;
    }
    return summary;
}

}  // namespace dovrel
