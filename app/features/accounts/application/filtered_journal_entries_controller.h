#pragma once

#include "core/state/provider_watch.h"
#include "core/state/state_controller.h"
#include "features/accounts/application/journal_entries_controller.h"
#include "features/accounts/application/journal_entry_filters_controller.h"

#include <QList>

namespace dovrel {

// The journal through the movements filter, recomputed when either changes.
class FilteredJournalEntriesController final : public StateController<QList<JournalEntry>> {
public:
    explicit FilteredJournalEntriesController(ProviderContainer& container);

private:
    void recompute();

    ProviderWatch<JournalEntriesController> journal_;
    ProviderWatch<JournalEntryFiltersController> filters_;
};

}  // namespace dovrel
