/*
 * Serves the branch rows to the table view as display text. Rows come in as a whole through
 * setRows(), and data() and headerData() turn the column number into a value or a title. Both
 * answer only the display role; the delegate reads the full BranchRow through row() for the rest.
 */
#include "features/branches/presentation/branches_table_model.h"

namespace dovrel {

// The reset calls must enclose the assignment so that views drop their old indexes. References
// obtained from row() or rows() are invalid afterwards.
void BranchesTableModel::setRows(QList<BranchRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int BranchesTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BranchesTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BranchesTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size()) return {};
    const BranchRow& r = rows_.at(index.row());
    // A missing text and an empty one both show as a dash.
    const auto orDash = [](const std::optional<QString>& text) {
        return text && !text->isEmpty() ? *text : QStringLiteral("-");
    };
    switch (index.column()) {
        case NameColumn: return r.branch.name;
        case CodeColumn: return orDash(r.branch.code);
        case PhoneColumn: return orDash(r.branch.phone);
        case ManagerColumn: return orDash(r.branch.managerName);
        case AddressColumn: return orDash(r.branch.address);
        case ItemsColumn: return QString::number(r.availableItems);
        case SalesColumn: return QString::number(r.salesInvoices);
        case PurchasesColumn: return QString::number(r.purchaseInvoices);
        case StatusColumn:
            return r.branch.isActive ? QStringLiteral("مفعّل") : QStringLiteral("موقوف");
        default: return {};
    }
}

QVariant BranchesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Titles stand in the order of the Column enum, so a new column needs its title at the same
    // place. value() gives an empty string for a section out of range.
    static const QStringList titles = {
        QStringLiteral("الفرع"),           QStringLiteral("الكود"),
        QStringLiteral("الهاتف"),          QStringLiteral("المسؤول"),
        QStringLiteral("العنوان"),         QStringLiteral("الأصناف المتاحة"),
        QStringLiteral("فواتير البيع"),    QStringLiteral("فواتير الشراء"),
        QStringLiteral("الحالة"),          QStringLiteral("إجراءات"),
    };
    return titles.value(section);
}

}  // namespace dovrel
