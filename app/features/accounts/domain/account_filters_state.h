/*
 * Holds the search text and type chosen for the accounts list as a value that is copied with
 * changes rather than edited in place.
 */
#pragma once

#include "features/accounts/domain/account_type.h"

#include <QString>

#include <optional>

namespace dovrel {

// The filter of the accounts list.
struct AccountFiltersState {
    // A field left unset keeps its present value. An empty searchQuery is a set one and clears the
    // search, while the type needs clearType, since no type here already means no change.
    struct Changes {
        std::optional<QString> searchQuery{};
        std::optional<AccountType> type{};
        bool clearType = false;
    };

    QString searchQuery;
    std::optional<AccountType> type{};  // none: every type

    AccountFiltersState copyWith(const Changes& c) const {
        AccountFiltersState s = *this;
        if (c.searchQuery) s.searchQuery = *c.searchQuery;
        if (c.type) s.type = c.type;
        // Comes last, so clearType wins when a type is given as well.
        if (c.clearType) s.type.reset();
        return s;
    }

    friend bool operator==(const AccountFiltersState&, const AccountFiltersState&) = default;
};

}  // namespace dovrel
