#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/accounts/application/accounts_controller.h"
#include "features/accounts/application/journal_entries_controller.h"

#include <QHash>
#include <QString>

#include <cstdint>

namespace dovrel {

class LocalDatabaseService;

// Account id → balance: every account's opening balance plus debit minus credit of every
// journal line on it, for every type alike; opening-balance entries are left out, parents do
// not include their children, and an account id that is not in the chart gets a key of its
// own. The line sums are read from the store once, then only the lines posted since are
// added, so a new entry costs the same at any size of the journal.
class AccountBalancesController final : public StateController<QHash<QString, double>> {
public:
    explicit AccountBalancesController(ProviderContainer& container);

private:
    void readNewLines();
    void publish();

    ProviderContainer& container_;
    ProviderWatch<AccountsController> accounts_;
    ProviderWatch<JournalEntriesController> journal_;
    QHash<QString, double> lineSums_;
    std::int64_t lastLineRow_ = 0;
};

}  // namespace dovrel
