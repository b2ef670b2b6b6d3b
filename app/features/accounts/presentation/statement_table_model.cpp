/*
 * Turns statement rows into cells: reload() hands a page source and a money formatter to the paged
 * base, and data() then answers for the rows that rowOf() finds.
 */
#include "features/accounts/presentation/statement_table_model.h"

#include "core/utils/shown_time.h"
#include "features/accounts/presentation/ledger_cell_style.h"

namespace dovrel {

void StatementTableModel::reload(PageSource source, MoneyText money) {
    // The lambda borrows money by reference, so it is valid only until reload() returns.
    restart(std::move(source), [&] { money_ = std::move(money); });
}

int StatementTableModel::columnCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StatementTableModel::data(const QModelIndex& index, int role) const {
    const StatementRow* row = rowOf(index);
    if (row == nullptr) return {};
    const StatementRow& r = *row;
    // Asked before the role check below, which would otherwise drop the styling roles.
    if (auto style = ledgerCellStyle(role, index.column(), ReferenceColumn, DebitColumn, CreditColumn)) {
        return *style;
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
        case DateColumn: return shownTime(r.date, ShownForm::day);
        case ReferenceColumn: return r.reference;
        case DescriptionColumn: return r.description;
        case DebitColumn: return money_(r.debit);
        case CreditColumn: return money_(r.credit);
        case BalanceColumn: return money_(r.runningBalance);
        default: return {};
    }
}

QVariant StatementTableModel::headerData(int section, Qt::Orientation orientation,
                                         int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Same order as the Column enum. value() gives an empty string for a section outside the list.
    static const QStringList titles = {QStringLiteral("التاريخ"), QStringLiteral("المرجع"),
                                       QStringLiteral("البيان"),  QStringLiteral("مدين"),
                                       QStringLiteral("دائن"),    QStringLiteral("الرصيد")};
    return titles.value(section);
}

}  // namespace dovrel
