/*
 * Holds what the movements list is filtered by, where an unset part lets every entry through.
 * copyWith() does not edit the state in place but returns a changed copy, and the equality
 * operator compares two states part by part.
 */
#pragma once

#include "features/accounts/domain/journal_reference_type.h"

#include <QDate>
#include <QString>

#include <optional>

namespace dovrel {

// The filter of the movements list. The day can be changed but not cleared.
struct JournalEntryFiltersState {
    // An unset optional here means "leave as it is", so it cannot also mean "remove"; the clear
    // flags say that.
    struct Changes {
        std::optional<QString> searchQuery{};
        std::optional<QDate> date{};
        std::optional<QString> branchId{};
        std::optional<JournalReferenceType> referenceType{};
        std::optional<QString> accountId{};
        bool clearBranch = false;
        bool clearReferenceType = false;
        bool clearAccount = false;
    };

    QString searchQuery;
    std::optional<QDate> date{};
    std::optional<QString> branchId{};
    std::optional<JournalReferenceType> referenceType{};
    std::optional<QString> accountId{};

    JournalEntryFiltersState copyWith(const Changes& c) const {
        JournalEntryFiltersState s = *this;
        if (c.searchQuery) s.searchQuery = *c.searchQuery;
        if (c.date) s.date = c.date;
        if (c.branchId) s.branchId = c.branchId;
        if (c.referenceType) s.referenceType = c.referenceType;
        if (c.accountId) s.accountId = c.accountId;
        // Clearing comes after setting, so a clear flag wins over a new value for the same part.
        if (c.clearBranch) s.branchId.reset();
        if (c.clearReferenceType) s.referenceType.reset();
        if (c.clearAccount) s.accountId.reset();
        return s;
    }

    friend bool operator==(const JournalEntryFiltersState&,
                           const JournalEntryFiltersState&) = default;
};

}  // namespace dovrel
