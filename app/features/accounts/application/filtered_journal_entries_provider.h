/*
 * Registers the FilteredJournalEntriesController at store scope; it is built from the container,
 * through which it can read other providers.
 */
#pragma once

#include "core/state/provider.h"
#include "features/accounts/application/filtered_journal_entries_controller.h"

namespace dovrel {

inline const Provider<FilteredJournalEntriesController> filteredJournalEntriesProvider{
    "filteredJournalEntriesProvider",
    [](ProviderContainer& c) { return std::make_unique<FilteredJournalEntriesController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
