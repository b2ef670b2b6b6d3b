/*
 * Registers the journal list's filter state at store scope; its controller is built without the
 * container, so the argument is unnamed.
 */
#pragma once

#include "core/state/provider.h"
#include "features/accounts/application/journal_entry_filters_controller.h"

namespace dovrel {

inline const Provider<JournalEntryFiltersController> journalEntryFiltersProvider{
    "journalEntryFiltersProvider",
    [](ProviderContainer&) { return std::make_unique<JournalEntryFiltersController>(); },
    ProviderScope::Store};

}  // namespace dovrel
