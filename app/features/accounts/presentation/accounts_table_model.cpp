/*
 * Serves a flat, read-only table from rows the screen has already worked out, texts and depth
 * included. setRows() swaps the whole list at once, data() answers the display role only, and the
 * delegate reads the full row through row().
 */
#include "features/accounts/presentation/accounts_table_model.h"

#include "features/accounts/domain/account_type.h"

namespace dovrel {

// The reset makes attached views drop their indexes and selection, which is why the chosen account
// travels as a flag in the row. The list may change only between the two calls.
void AccountsTableModel::setRows(QList<AccountListRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// Qt asks this for children too; a cell of a flat table has none.
int AccountsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int AccountsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AccountsTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size()) return {};
    const AccountListRow& r = rows_.at(index.row());
    switch (index.column()) {
        case CodeColumn: return r.account.code;
        case NameColumn: return r.account.name;
        case TypeColumn: return accountTypeLabel(r.account.type);
        case BalanceColumn: return r.balanceText;
        default: return {};
    }
}

QVariant AccountsTableModel::headerData(int section, Qt::Orientation orientation,
                                        int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const QStringList titles = {QStringLiteral("الكود"), QStringLiteral("الحساب"),
                                       QStringLiteral("النوع"), QStringLiteral("الرصيد"),
                                       QString()};
    // Titles stand in the order of Column, with an empty one for the actions; value() gives an
    // empty string for a section out of range.
    return titles.value(section);
}

}  // namespace dovrel
