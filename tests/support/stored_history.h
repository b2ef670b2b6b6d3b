#pragma once

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "features/accounts/data/journal_entry_pages.h"
#include "features/work_sessions/application/work_shift_listing.h"

namespace dovrel::test {

// Every readable stored journal entry, newest first, as the movement pages read it.
inline QList<JournalEntry> storedJournal(ProviderContainer& container) {
    QList<JournalEntry> entries;
    std::optional<JournalPageKey> after;
    do {
        JournalEntriesPage page =
            readJournalEntriesPage(*container.read(localDatabaseProvider), {}, after, 50);
        entries.append(std::move(page.entries));
        after = page.next;
    } while (after);
    return entries;
}

// Every readable stored work shift, newest first, as the shifts list reads it.
inline QList<WorkShift> storedShifts(ProviderContainer& container) {
    QList<WorkShift> shifts;
    std::optional<std::int64_t> below;
    do {
        WorkShiftPage page = workShiftPage(container, {}, below, 50);
        shifts.append(std::move(page.shifts));
        below = page.nextBelow;
    } while (below);
    return shifts;
}

}  // namespace dovrel::test
