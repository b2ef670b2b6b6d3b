#pragma once

#include "features/accounts/data/journal_entry_pages.h"

namespace dovrel {

class ProviderContainer;

// One journal entry as its details screen reads it, from the store. A store that cannot be
// read gives nothing (logged).
std::optional<JournalEntry> journalEntryById(ProviderContainer& container, const QString& id);

}  // namespace dovrel
