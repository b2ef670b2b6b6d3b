#pragma once

#include "features/accounts/domain/account.h"
#include "features/accounts/domain/account_filters_state.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// The accounts page's list: the accounts whose name or code holds the trimmed search text in
// any letter case and, with a type chosen, of that type, sorted by code as text.
QList<Account> visibleAccounts(const QList<Account>& chart, const AccountFiltersState& filters);

// The account the user selected, looked up in the whole chart, else the first visible one.
std::optional<Account> selectedAccountOf(const QList<Account>& chart,
                                         const QList<Account>& visible,
                                         const std::optional<QString>& selectedId);

// The balance the page shows: the account's entry in the balances, else its opening balance.
double shownBalance(const QHash<QString, double>& balances, const Account& account);

// Counted over the whole chart, whatever the filter shows.
struct AccountsMetrics {
    int total = 0;
    int active = 0;
    double balance = 0;

    friend bool operator==(const AccountsMetrics&, const AccountsMetrics&) = default;
};
AccountsMetrics accountsMetrics(const QList<Account>& chart,
                                const QHash<QString, double>& balances);

// How many ancestors the account has in the chart (0 for a main account), for the indent that
// draws the chart as a tree; a parent chain that loops stops at the first repeat.
int accountDepth(const QList<Account>& chart, const Account& account);

}  // namespace dovrel
