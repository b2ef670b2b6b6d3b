#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/accounts/application/accounts_controller.h"
#include "features/accounts/application/journal_entries_controller.h"

#include <QHash>
#include <QString>

namespace dovrel {

// Account id → balance (computeAccountBalances), recomputed whenever the chart or the journal
// changes.
class AccountBalancesController final : public StateController<QHash<QString, double>> {
public:
    explicit AccountBalancesController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<AccountsController> accounts_;
    ProviderWatch<JournalEntriesController> journal_;
};

}  // namespace dovrel
