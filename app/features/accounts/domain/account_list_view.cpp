/*
 * Derives what the accounts page shows from the chart, the filter and the computed balances.
 * Nothing is kept between calls, so the results are as current as the lists passed in. The
 * selection and the metrics look at the whole chart, and only visibleAccounts applies the filter.
 */
#include "features/accounts/domain/account_list_view.h"

#include <QSet>

#include <algorithm>

namespace dovrel {

QList<Account> visibleAccounts(const QList<Account>& chart, const AccountFiltersState& filters) {
    const QString query = filters.searchQuery.trimmed().toLower();
    // Positions are sorted, not accounts: moving accounts inside the sort trips GCC's
    // maybe-uninitialized check at -O3.
    QList<const Account*> shown;
    for (const Account& a : chart) {
        if (filters.type && a.type != *filters.type) continue;
        if (!query.isEmpty() && !a.name.toLower().contains(query) &&
            !a.code.toLower().contains(query)) {
            continue;
        }
        // Points into chart, which must stay unchanged until the accounts are copied out below.
        shown.append(&a);
    }
    // Codes compare as text, so "110" comes before "20"; accounts with equal codes stay in chart
    // order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Account* a, const Account* b) { return a->code < b->code; });
    QList<Account> visible;
    visible.reserve(shown.size());
    for (const Account* a : shown) visible.append(*a);
    return visible;
}

std::optional<Account> selectedAccountOf(const QList<Account>& chart,
                                         const QList<Account>& visible,
                                         const std::optional<QString>& selectedId) {
    // A selected account stays selected when the filter hides it. An id no longer in the chart
    // falls through to the first visible account.
    if (selectedId) {
        for (const Account& a : chart) {
            if (a.id == *selectedId) return a;
        }
    }
    if (visible.isEmpty()) return std::nullopt;
    return visible.first();
}

double shownBalance(const QHash<QString, double>& balances, const Account& account) {
    const auto found = balances.constFind(account.id);
    return found != balances.cend() ? *found : account.openingBalance;
}

AccountsMetrics accountsMetrics(const QList<Account>& chart,
                                const QHash<QString, double>& balances) {
    AccountsMetrics metrics;
    for (const Account& a : chart) {
        ++metrics.total;
        if (a.isActive) ++metrics.active;
        // A balance does not include the children's, so adding parents and children together
        // counts no line twice.
        metrics.balance += shownBalance(balances, a);
    }
    return metrics;
}

int accountDepth(const QList<Account>& chart, const Account& account) {
    QHash<QString, const Account*> byId;
    for (const Account& a : chart) byId.insert(a.id, &a);
    // Starts with the account itself, so an account that is its own parent has depth 0. Two
    // accounts that name each other as parent both get 1.
    QSet<QString> seen{account.id};
    int depth = 0;
    std::optional<QString> parent = account.parentId;
    while (parent && !seen.contains(*parent)) {
        const Account* next = byId.value(*parent);
        // A parent missing from the chart ends the climb and is not counted.
        if (!next) break;
        seen.insert(*parent);
        ++depth;
        parent = next->parentId;
    }
    return depth;
}

}  // namespace dovrel
