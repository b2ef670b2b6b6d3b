/*
 * Presents journal entries as table cells, while the base class fetches the pages and holds the
 * rows. reload() starts a new listing together with the money formatter and branch names that its
 * cells need. data() then works through the roles in order: shared style first, tooltip next,
 * display text last.
 */
#include "features/accounts/presentation/movements_table_model.h"

#include "features/accounts/presentation/ledger_cell_style.h"

namespace dovrel {

void MovementsTableModel::reload(PageSource source, MoneyText money,
                                 QHash<QString, QString> branchNames) {
    // The formatter and the names are replaced when restart() runs the callback, not before the
    // call. It captures the parameters by reference, so it is valid only until reload() returns.
    restart(std::move(source), [&] {
        money_ = std::move(money);
        branchNames_ = std::move(branchNames);
    });
}

int MovementsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MovementsTableModel::data(const QModelIndex& index, int role) const {
    // Null stands for an index without an entry and gives an empty cell value.
    const JournalEntry* row = rowOf(index);
    if (row == nullptr) return {};
    const JournalEntry& e = *row;
    if (auto style = ledgerCellStyle(role, index.column(), NumberColumn, DebitColumn, CreditColumn)) {
        return *style;
    }
    // The joined names can be longer than the column is wide, so the tooltip repeats them in full.
    if (role == Qt::ToolTipRole && index.column() == AccountsColumn) {
        return data(index, Qt::DisplayRole);
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case NumberColumn: return e.number;
        case DateColumn: return formatFixed(e.date, QStringLiteral("yyyy/MM/dd HH:mm"));
        // An id missing from the map is shown as it is, so the cell doesn't go blank for an
        // unknown branch.
        case BranchColumn: return branchNames_.value(e.branchId, e.branchId);
        case KindColumn: return journalReferenceTypeLabel(e.referenceType);
        case AccountsColumn: {
            QStringList names;
            for (const JournalEntryLine& line : e.lines) names << line.accountName;
            return names.join(QStringLiteral(" | "));
        }
        case DescriptionColumn: return e.description;
        case DebitColumn: return money_(e.totalDebit);
        case CreditColumn: return money_(e.totalCredit);
        default: return {};
    }
}

QVariant MovementsTableModel::headerData(int section, Qt::Orientation orientation,
                                         int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // One title for each Column value in the same order; the last is empty because the actions
    // column has no heading.
    static const QStringList titles = {
        QStringLiteral("رقم القيد"), QStringLiteral("التاريخ"),  QStringLiteral("الفرع"),
        QStringLiteral("المرجع"),    QStringLiteral("الحسابات"), QStringLiteral("البيان"),
        QStringLiteral("مدين"),      QStringLiteral("دائن"),     QString()};
    return titles.value(section);
}

}  // namespace dovrel
