/*
 * Registers the controller that posts journal entries at store scope; constructing it already
 * tries to read the last stored number.
 */
#pragma once

#include "core/state/provider.h"
#include "features/accounts/application/journal_entries_controller.h"

namespace dovrel {

inline const Provider<JournalEntriesController> journalEntriesProvider{
    "journalEntriesProvider",
    [](ProviderContainer& c) { return std::make_unique<JournalEntriesController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
