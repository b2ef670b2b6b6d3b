#pragma once

#include "features/accounts/domain/account.h"

#include <QAbstractTableModel>
#include <QList>

namespace dovrel {

// One row of the accounts list: the account with what its row shows beside it.
struct AccountListRow {
    Account account;
    QString parentName;  // empty: no parent, or one the chart lacks
    int depth = 0;
    double balance = 0;
    QString balanceText;
    bool selected = false;
};

// The visible accounts in code order.
class AccountsTableModel final : public QAbstractTableModel {
public:
    enum Column { CodeColumn, NameColumn, TypeColumn, BalanceColumn, ActionsColumn, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<AccountListRow> rows);
    const AccountListRow& row(int index) const { return rows_.at(index); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<AccountListRow> rows_;
};

}  // namespace dovrel
