/*
 * Translates a journal entry into the roles that the record row delegate paints, one role at a
 * time and without keeping the results. The paging and the storage of entries are left to the base
 * class. Branch names and amounts come from the two functions given at construction, which are
 * called again each time the columns are asked for.
 */
#include "features/accounts/presentation/journal_entry_list_model.h"

#include "core/theme/app_colors.h"
#include "core/utils/shown_time.h"
#include "features/accounts/presentation/journal_reference_type_style.h"
#include "shared/widgets/record_row_delegate.h"

#include <QStringList>

namespace dovrel {

using Row = RecordRowDelegate;

// Both functions must be callable: an empty std::function throws as soon as a row's columns are
// read.
JournalEntryListModel::JournalEntryListModel(BranchName branchName, Money money, QObject* parent)
    : PagedRecordModel(parent), branchName_(std::move(branchName)), money_(std::move(money)) {}

// Lines on Cash, Sales and Sales give "Cash • Sales • Sales"; an entry without lines gives an
// empty string.
QString JournalEntryListModel::accountNames(const JournalEntry& entry) {
    QStringList names;
    for (const JournalEntryLine& line : entry.lines) names << line.accountName;
    return names.join(QStringLiteral(" • "));
}

QVariant JournalEntryListModel::recordData(const JournalEntry& e, int role) const {
    switch (role) {
        case Qt::DisplayRole:
        case Row::TitleRole: return e.number;
        case Row::BadgeTextRole: return journalReferenceTypeLabel(e.referenceType);
        case Row::BadgeColorRole: return journalReferenceTypeColor(e.referenceType);
        case Row::SubtitleRole: return e.description;
        case Row::DetailRole: return accountNames(e);
        case Row::ColumnsRole:
            return QStringList{branchName_(e.branchId), shownTime(e.date, ShownForm::day),
                               money_(e.totalDebit), money_(e.totalCredit)};
        // Matched by position with the list of ColumnsRole: branch, date, debit, credit. A column
        // added or moved there needs the same change here.
        case Row::ColumnColorsRole:
            return QVariantList{AppColors::ink(), AppColors::muted(), AppColors::green(),
                                AppColors::errorRed()};
        case Row::ActionTextRole: return QStringLiteral("تفاصيل");
        case Row::ActionIconRole: return QStringLiteral("visibility");
        case Row::ActionTonalRole: return true;
        default: return {};
    }
}

}  // namespace dovrel
