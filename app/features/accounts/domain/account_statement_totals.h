#pragma once

#include <cstdint>

namespace dovrel {

// The figures above an account statement. The opening balance is the account's own, whatever
// the period; the closing one is it plus the debits minus the credits of the listed lines.
struct AccountStatementTotals {
    double openingBalance = 0;
    double totalDebit = 0;
    double totalCredit = 0;
    double closingBalance = 0;
    std::int64_t rowCount = 0;

    friend bool operator==(const AccountStatementTotals&, const AccountStatementTotals&) = default;
};

}  // namespace dovrel
