/*
 * Holds the search text and account type that narrow the chart, as one state value. Each setter
 * copies the current state with its own field changed.
 */
#pragma once

#include "core/state/state_controller.h"
#include "features/accounts/domain/account_filters_state.h"

#include <optional>

namespace dovrel {

class AccountFiltersController final : public StateController<AccountFiltersState> {
public:
    void setSearchQuery(const QString& query) {
        setState(state().copyWith({.searchQuery = query}));
    }
    // None shows every type again.
    void setType(std::optional<AccountType> type) {
        // clearType is true exactly when no type is given.
        setState(state().copyWith({.type = type, .clearType = !type}));
    }
    void reset() { setState(AccountFiltersState{}); }
};

}  // namespace dovrel
