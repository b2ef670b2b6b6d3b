#pragma once

#include "features/accounts/domain/journal_entry.h"
#include "features/accounts/domain/journal_entry_filters_state.h"

#include <QList>

#include <cstdint>
#include <optional>

namespace dovrel {

class LocalDatabaseService;
class SqliteDatabase;

// Where a journal page ends: the number's sequence and the row of its last entry. Entries
// downloaded from other machines may share a sequence; the row keeps them apart.
struct JournalPageKey {
    std::int64_t sequence = 0;
    std::int64_t row = 0;

    friend bool operator==(const JournalPageKey&, const JournalPageKey&) = default;
};

// Entries newest first (in posting order) and where the next page starts.
struct JournalEntriesPage {
    QList<JournalEntry> entries{};
    std::optional<JournalPageKey> next{};  // none: nothing more
};

// How many entries pass the filter and the sums of their totals.
struct JournalEntriesSummary {
    std::int64_t count = 0;
    double totalDebit = 0;
    double totalCredit = 0;

    friend bool operator==(const JournalEntriesSummary&, const JournalEntriesSummary&) = default;
};

// The first page and the summary of the same filter.
struct JournalEntriesListing {
    JournalEntriesPage page{};
    JournalEntriesSummary summary{};
};

// Up to limit entries that pass the filter, after the given key (from the newest when none),
// matched in SQL: the search text in the number or the description in any letter case, the
// day, the branch, the reference type and a line on the account. Rows that cannot be read are
// skipped (logged). Throws what the database throws.
JournalEntriesPage readJournalEntriesPage(LocalDatabaseService& db,
                                          const JournalEntryFiltersState& filters,
                                          std::optional<JournalPageKey> after, int limit);
// The same through a connection of its own (an export's worker thread).
JournalEntriesPage readJournalEntriesPage(SqliteDatabase& sql,
                                          const JournalEntryFiltersState& filters,
                                          std::optional<JournalPageKey> after, int limit);

JournalEntriesSummary readJournalEntriesSummary(LocalDatabaseService& db,
                                                const JournalEntryFiltersState& filters);

// The first page and the summary together, reading the journal once: the summary goes on from
// where the page ends instead of counting the page's entries again.
JournalEntriesListing readJournalEntriesListing(LocalDatabaseService& db,
                                                const JournalEntryFiltersState& filters,
                                                int limit);

// The same through a connection of its own (a worker thread).
JournalEntriesListing readJournalEntriesListing(SqliteDatabase& sql,
                                                const JournalEntryFiltersState& filters,
                                                int limit);

// Whether the journal holds more than `count` entries, found by counting no further.
bool journalHoldsMoreThan(LocalDatabaseService& db, std::int64_t count);

// None when no readable entry has exactly that id.
std::optional<JournalEntry> readJournalEntryById(LocalDatabaseService& db, const QString& id);

}  // namespace dovrel
