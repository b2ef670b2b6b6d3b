#pragma once

#include "features/inventory_transfers/data/stored_inventory_transfers.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>

namespace dovrel {

// Saved transfers newest first, read a page at a time as the table scrolls.
class TransfersTableModel final : public QAbstractTableModel {
public:
    enum Column {
        NumberColumn,
        FromColumn,
        ToColumn,
        ItemsColumn,
        DateColumn,
        NotesColumn,
        ActionsColumn,
        ColumnCount
    };
    // The number column's second line: the transfer's item count.
    static constexpr int ItemCountRole = Qt::UserRole + 1;
    using PageSource = std::function<InventoryTransferPage(std::optional<std::int64_t>, int)>;
    static constexpr int pageSize = 50;

    using QAbstractTableModel::QAbstractTableModel;

    // Starts again from the first page; a branch id without a name shows itself.
    void reload(PageSource source, QHash<QString, QString> branchNames);
    void setBranchNames(QHash<QString, QString> branchNames);
    const InventoryTransfer& transfer(int row) const { return transfers_.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    PageSource source_;
    QHash<QString, QString> names_;
    QList<InventoryTransfer> transfers_;
    std::optional<std::int64_t> nextBelow_;
};

}  // namespace dovrel
