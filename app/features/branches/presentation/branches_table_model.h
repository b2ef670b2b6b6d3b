/*
 * Declares a flat, read-only table model over a list of BranchRow, offering text to the view and
 * whole rows to the delegate and the screen.
 */
#pragma once

#include "features/branches/domain/branch_rows.h"

#include <QAbstractTableModel>
#include <QList>

namespace dovrel {

// The branches with their figures as table rows.
class BranchesTableModel final : public QAbstractTableModel {
public:
    // The order is shared with the header titles and with the screen's width list. ColumnCount
    // must stay last, as its value, 10, is the number of real columns.
    enum Column {
        NameColumn,
        CodeColumn,
        PhoneColumn,
        ManagerColumn,
        AddressColumn,
        ItemsColumn,
        SalesColumn,
        PurchasesColumn,
        StatusColumn,
        ActionsColumn,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<BranchRow> rows);
    // Does no range handling of its own, so callers check first, as runAction() does.
    const BranchRow& row(int r) const { return rows_.at(r); }
    const QList<BranchRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<BranchRow> rows_;
};

}  // namespace dovrel
