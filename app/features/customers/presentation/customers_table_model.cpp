/*
 * Serves a flat table from a borrowed customer list and a list of positions into it. Each lookup
 * goes through row(), which follows a position to its customer and makes the texts on the spot,
 * and data() then picks one of them by column. Positions and list belong together, so setRows
 * replaces both in one step.
 */
#include "features/customers/presentation/customers_table_model.h"

#include "core/utils/money_rounding.h"
#include "features/branches/domain/branch_lookup.h"

namespace dovrel {

void CustomersTableModel::setRows(const QList<Customer>* customers, QList<qsizetype> rows,
                                  Texts texts) {
    // The list is compared by address, not by content, so customers changed in place still take
    // this branch. Positions 0, 2, 5 given again only repaint, while 0, 2 cause a reset.
    if (customers == customers_ && rows == rows_) {
        // The same rows: new figures or texts are repainted, the view keeps its place.
        texts_ = std::move(texts);
        // With no rows the last row would be -1, which gives no valid index to report.
        if (!rows_.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        return;
    }
    // Views must hear of the reset before the members change, or they could use indexes of the old
    // rows on the new ones.
    beginResetModel();
    customers_ = customers;
    rows_ = std::move(rows);
    texts_ = std::move(texts);
    endResetModel();
}

// The index is not checked here: it must be from 0 to rowCount() - 1, after a setRows with a list.
CustomerListRow CustomersTableModel::row(int index) const {
    const Customer& c = customers_->at(rows_.at(index));
    CustomerListRow row;
    row.customer = c;
    row.branchName =
        c.branchId ? texts_.branchNames.value(*c.branchId, unknownBranchName) : QStringLiteral("-");
    // The enum's value is the position in the array; at() throws for a type beyond the three
    // labels.
    row.typeLabel = texts_.typeLabels.at(static_cast<std::size_t>(c.type));
    row.balanceText = texts_.money ? texts_.money(c.balance) : QString::number(c.balance);
    // The sign is taken after rounding, so a balance of 0.004 at two decimals is not a debt.
    row.inDebt = MoneyRounding::round(c.balance, texts_.decimals) > 0;
    return row;
}

int CustomersTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CustomersTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CustomersTableModel::data(const QModelIndex& index, int role) const {
    // The row check comes before row(), which relies on it.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size()) return {};
    const CustomerListRow r = row(index.row());
    switch (index.column()) {
        case NameColumn: return r.customer.name;
        case PhoneColumn: return r.customer.phone;
        case BranchColumn: return r.branchName;
        case TypeColumn: return r.typeLabel;
        case StatusColumn:
            return r.customer.isActive ? QStringLiteral("نشط") : QStringLiteral("موقوف");
        case BalanceColumn: return r.balanceText;
        default: return {};
    }
}

QVariant CustomersTableModel::headerData(int section, Qt::Orientation orientation,
                                         int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The titles follow the order of Column; the empty one is for the actions column, and value()
    // gives an empty string beyond the end.
    static const QStringList titles = {
        QStringLiteral("الاسم"), QStringLiteral("الهاتف"), QStringLiteral("الفرع"),
        QStringLiteral("النوع"), QStringLiteral("الحالة"), QStringLiteral("الرصيد"), QString()};
    return titles.value(section);
}

}  // namespace dovrel
