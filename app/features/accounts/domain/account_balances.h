#pragma once

#include "features/accounts/domain/account.h"
#include "features/accounts/domain/journal_entry.h"

#include <QHash>
#include <QList>
#include <QString>

namespace dovrel {

// Every account's opening balance plus debit minus credit of every line on it, for every type
// alike; opening-balance entries are left out, parents do not include their children, and an
// account id that is not in the chart gets a key of its own. Readers fall back to the
// account's opening balance when its key is absent.
QHash<QString, double> computeAccountBalances(const QList<Account>& chart,
                                              const QList<JournalEntry>& journal);

}  // namespace dovrel
