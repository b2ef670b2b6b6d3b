#include "features/accounts/application/filtered_journal_entries_controller.h"

#include "features/accounts/application/accounts_providers.h"
#include "features/accounts/domain/journal_entry_filter.h"

namespace dovrel {

FilteredJournalEntriesController::FilteredJournalEntriesController(ProviderContainer& container)
    : journal_(container, journalEntriesProvider, this,
               [this](JournalEntriesController&) { recompute(); }),
      filters_(container, journalEntryFiltersProvider, this,
               [this](JournalEntryFiltersController&) { recompute(); }) {
    recompute();
}

void FilteredJournalEntriesController::recompute() {
    setState(filterJournalEntries(journal_.current().state(), filters_.current().state()));
}

}  // namespace dovrel
