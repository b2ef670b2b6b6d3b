/*
 * Serves saved transfers to a table view, one page at a time. The page source handed to reload is
 * kept and called again by fetchMore with the cursor of the previous page, until a page comes back
 * without a cursor. Branch names are held apart from the transfers and looked up when a cell is
 * read, so they can be replaced without loading the rows again.
 */
#include "features/inventory_transfers/presentation/transfers_table_model.h"

#include "core/utils/counted_text.h"
#include "shared/widgets/page_widgets.h"


namespace dovrel {

// The first page is read between the reset calls, so views drop their old rows and see the new
// ones in one step. An empty cursor asks the source for the start of the list.
void TransfersTableModel::reload(PageSource source, QHash<QString, QString> branchNames) {
    beginResetModel();
    source_ = std::move(source);
    names_ = std::move(branchNames);
    InventoryTransferPage page = source_(std::nullopt, pageSize);
    transfers_ = std::move(page.transfers);
    nextBelow_ = page.nextBelow;
    endResetModel();
}

void TransfersTableModel::setBranchNames(QHash<QString, QString> branchNames) {
    if (branchNames == names_) return;
    names_ = std::move(branchNames);
    // Without rows, rowCount() - 1 would be -1 and the range invalid. One range covers both branch
    // columns because they are adjacent in the enum.
    if (!transfers_.isEmpty()) {
        Q_EMIT dataChanged(index(0, FromColumn), index(rowCount() - 1, ToColumn));
    }
}

int TransfersTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(transfers_.size());
}

int TransfersTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TransfersTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= transfers_.size()) return {};
    const InventoryTransfer& t = transfers_.at(index.row());
    const QString itemCount = countedText(
        t.items.size(), {QStringLiteral("عنصر"), QStringLiteral("عنصران"), QStringLiteral("عناصر")});
    // Answered before the general role filter, which would otherwise turn this custom role away.
    if (role == ItemCountRole) return index.column() == NumberColumn ? QVariant(itemCount) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
        case NumberColumn:
            return role == Qt::ToolTipRole ? t.number + QLatin1Char('\n') + itemCount : t.number;
        case FromColumn: return names_.value(t.fromBranchId, t.fromBranchId);
        case ToColumn: return names_.value(t.toBranchId, t.toBranchId);
        case ItemsColumn: return QString::number(t.items.size());
        case DateColumn: return dateTimeText(t.createdAt);
        // Line breaks are replaced in a copy, so the stored notes keep theirs. The tooltip gets
        // the same flattened text as the cell.
        case NotesColumn:
            return t.notes.isEmpty()
                       ? QStringLiteral("-")
                       : QString(t.notes).replace(QLatin1Char('\n'), QLatin1Char(' '));
        default: return {};
    }
}

QVariant TransfersTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The actions column has no case below and gets an empty title.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case NumberColumn: return QStringLiteral("رقم التحويل");
        case FromColumn: return QStringLiteral("من فرع");
        case ToColumn: return QStringLiteral("إلى فرع");
        case ItemsColumn: return QStringLiteral("عدد العناصر");
        case DateColumn: return QStringLiteral("التاريخ");
        case NotesColumn: return QStringLiteral("ملاحظات");
        default: return QString();
    }
}

bool TransfersTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && nextBelow_.has_value();
}

void TransfersTableModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !nextBelow_ || !source_) return;
    InventoryTransferPage page = source_(nextBelow_, pageSize);
    // Stored before the empty check, so that an empty last page also ends the paging.
    nextBelow_ = page.nextBelow;
    if (page.transfers.isEmpty()) return;
    const int first = static_cast<int>(transfers_.size());
    // The last row is inclusive: with 50 rows loaded, a page of 20 announces rows 50 to 69. An
    // empty page has returned above because it would give a last row before the first.
    beginInsertRows({}, first, first + static_cast<int>(page.transfers.size()) - 1);
    transfers_.append(std::move(page.transfers));
    endInsertRows();
}

}  // namespace dovrel
