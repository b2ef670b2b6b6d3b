#pragma once

#include "features/accounts/domain/journal_entry.h"
#include "features/accounts/domain/journal_entry_filters_state.h"

#include <QList>

namespace dovrel {

// The entries that pass every set part of the filter, in journal order: the trimmed search
// text inside the number or description in any letter case, the same local calendar day, the
// branch, the reference type, and a line on the account.
QList<JournalEntry> filterJournalEntries(const QList<JournalEntry>& journal,
                                         const JournalEntryFiltersState& filter);

}  // namespace dovrel
