#pragma once

#include "core/state/provider_watch.h"
#include "features/accounts/application/journal_entries_controller.h"
#include "features/branches/application/branches_controller.h"

#include <QWidget>

namespace dovrel {

// One journal entry with its lines, read from the store; only "القيد غير موجود" when no entry
// has the id.
class JournalEntryDetailsScreen final : public QWidget {
public:
    JournalEntryDetailsScreen(ProviderContainer& container, QString entryId,
                              QWidget* parent = nullptr);

private:
    void rebuild();

    ProviderContainer& container_;
    QString entryId_;
    QWidget* content_ = nullptr;
    ProviderWatch<JournalEntriesController> journal_;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
