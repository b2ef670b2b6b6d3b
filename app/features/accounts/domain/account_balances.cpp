/*
 * Works out account balances in memory from the chart and the journal.
 */
#include "features/accounts/domain/account_balances.h"

namespace dovrel {

QHash<QString, double> computeAccountBalances(const QList<Account>& chart,
                                              const QList<JournalEntry>& journal) {
    QHash<QString, double> balances;
    for (const Account& a : chart) balances.insert(a.id, a.openingBalance);
    for (const JournalEntry& entry : journal) {
        // The opening balance is already in from the chart; adding its entry would count it twice.
        if (entry.referenceType == JournalReferenceType::openingBalance) continue;
        for (const JournalEntryLine& line : entry.lines) {
            // The first use of an unknown id starts at 0. An opening 100, a debit of 50 and a
            // credit of 20 give 130.
            balances[line.accountId] += line.debit - line.credit;
        }
    }
    return balances;
}

}  // namespace dovrel
