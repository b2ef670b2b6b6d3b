#include "features/accounts/application/account_balances_controller.h"

#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/domain/account_balances.h"

namespace dovrel {

AccountBalancesController::AccountBalancesController(ProviderContainer& container)
    : accounts_(container, accountsProvider, this, [this](AccountsController&) { recompute(); }),
      journal_(container, journalEntriesProvider, this,
               [this](JournalEntriesController&) { recompute(); }) {
    recompute();
}

void AccountBalancesController::recompute() {
    setState(computeAccountBalances(accounts_.current().state(), journal_.current().state()));
}

}  // namespace dovrel
