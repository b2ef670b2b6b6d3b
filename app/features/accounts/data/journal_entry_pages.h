#pragma once

#include "features/accounts/domain/journal_entry.h"
#include "features/accounts/domain/journal_entry_filters_state.h"

#include <QList>

#include <cstdint>
#include <optional>

namespace dovrel {

class LocalDatabaseService;

// Entries newest first (in posting order) and where the next page starts: below the sequence
// of the last row read.
struct JournalEntriesPage {
    QList<JournalEntry> entries{};
    std::optional<std::int64_t> nextBelow{};  // none: nothing more
};

// How many entries pass the filter and the sums of their totals.
struct JournalEntriesSummary {
    std::int64_t count = 0;
    double totalDebit = 0;
    double totalCredit = 0;

    friend bool operator==(const JournalEntriesSummary&, const JournalEntriesSummary&) = default;
};

// Up to limit entries that pass the filter, below the given sequence (from the newest when
// none), matched in SQL: the search text in the number or the description in any letter case,
// the day, the branch, the reference type and a line on the account. Rows that cannot be read
// are skipped (logged). Throws what the database throws.
JournalEntriesPage readJournalEntriesPage(LocalDatabaseService& db,
                                          const JournalEntryFiltersState& filters,
                                          std::optional<std::int64_t> below, int limit);

JournalEntriesSummary readJournalEntriesSummary(LocalDatabaseService& db,
                                                const JournalEntryFiltersState& filters);

}  // namespace dovrel
