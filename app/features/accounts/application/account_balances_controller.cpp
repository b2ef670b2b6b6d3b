/*
 * Keeps one balance per account id from two sources: running sums of journal lines held in memory,
 * and the opening balances of the chart. A chart change only publishes again, while a journal
 * change first reads the lines after the last row seen.
 */
#include "features/accounts/application/account_balances_controller.h"

#include "core/database/local_database_provider.h"
#include "features/accounts/accounts_log.h"
#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/data/journal_line_rows.h"

#include <exception>

namespace dovrel {

AccountBalancesController::AccountBalancesController(ProviderContainer& container)
    : container_(container),
      accounts_(container, accountsProvider, this, [this](AccountsController&) { publish(); }),
      journal_(container, journalEntriesProvider, this, [this](JournalEntriesController&) {
          readNewLines();
          publish();
      }) {
    readNewLines();
    publish();
}

void AccountBalancesController::readNewLines() {
    try {
        const JournalLineSums sums =
            readJournalLineSums(*container_.read(localDatabaseProvider), lastLineRow_);
        for (auto it = sums.byAccount.cbegin(); it != sums.byAccount.cend(); ++it) {
            lineSums_[it.key()] += it.value();
        }
        // Moved only after a read that succeeded, so after a failed one the next journal change
        // asks for the same lines again.
        lastLineRow_ = sums.lastRow;
    } catch (const std::exception& e) {
        qCWarning(logAccounts, "the journal lines could not be summed: %s", e.what());
    }
}

void AccountBalancesController::publish() {
    // Works on a copy, since opening balances added to lineSums_ itself would count again at each
    // publish: sums of 30 and an opening balance of 100 must give 130 every time.
    QHash<QString, double> balances = lineSums_;
    for (const Account& account : accounts_.current().state()) {
        balances[account.id] += account.openingBalance;
    }
    setState(std::move(balances));
}

}  // namespace dovrel
