#pragma once

#include "features/accounts/domain/account.h"

#include <QList>

namespace dovrel {

// The chart every store starts from: 19 accounts, codes 1110 to 6110, all active, balances 0.
QList<Account> seedChartOfAccounts();

}  // namespace dovrel
