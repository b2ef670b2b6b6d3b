#pragma once

#include "features/accounts/data/journal_entry_pages.h"
#include "shared/widgets/paged_record_model.h"

#include <functional>

namespace dovrel {

// The movement rows of journal entries for the record row delegate: the reference badge, the
// number, description and the lines' account names joined by " • ", then branch, date, total
// debit (green) and total credit (red), and the details button.
class JournalEntryListModel final : public PagedRecordModel<JournalEntry, JournalPageKey> {
public:
    using BranchName = std::function<QString(const QString& branchId)>;
    using Money = std::function<QString(double)>;

    JournalEntryListModel(BranchName branchName, Money money, QObject* parent = nullptr);

    // The account names of the lines in line order, a name once for every line that has it.
    static QString accountNames(const JournalEntry& entry);

protected:
    QVariant recordData(const JournalEntry& entry, int role) const override;

private:
    BranchName branchName_;
    Money money_;
};

}  // namespace dovrel
