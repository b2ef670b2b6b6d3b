#pragma once

#include "core/state/state_controller.h"
#include "features/accounts/domain/journal_entry_filters_state.h"

#include <optional>

namespace dovrel {

class JournalEntryFiltersController final : public StateController<JournalEntryFiltersState> {
public:
    void setSearchQuery(const QString& query) {
        setState(state().copyWith({.searchQuery = query}));
    }
    // A day replaces the day; none keeps it (the day filter cannot be removed).
    void setDate(const std::optional<QDate>& date) { setState(state().copyWith({.date = date})); }
    // None clears the field.
    void setBranch(const std::optional<QString>& branchId) {
        setState(state().copyWith({.branchId = branchId, .clearBranch = !branchId}));
    }
    void setReferenceType(std::optional<JournalReferenceType> type) {
        setState(state().copyWith({.referenceType = type, .clearReferenceType = !type}));
    }
    void setAccount(const std::optional<QString>& accountId) {
        setState(state().copyWith({.accountId = accountId, .clearAccount = !accountId}));
    }
};

}  // namespace dovrel
