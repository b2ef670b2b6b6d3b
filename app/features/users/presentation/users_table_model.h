/*
 * Declares the read-only table model over a list of users, with lookups for role and branch names
 * and a view of the current selection. Rows keep the order given to setUsers(), so a row number is
 * also the position in users() and ids(). The column and role enums are shared by the model and
 * whatever reads its cells.
 */
#pragma once

#include "features/branches/domain/branch.h"
#include "features/users/application/user_selection.h"
#include "features/users/domain/system_user.h"
#include "features/users/domain/user_role.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

namespace dovrel {

// The filtered users as table rows, with the ticks of the selection.
class UsersTableModel final : public QAbstractTableModel {
public:
    // The order is the order on screen and ties to the header titles. ColumnCount must stay last:
    // counting from 0, it comes out as 11.
    enum Column {
        CheckColumn,
        NameColumn,
        UsernameColumn,
        RoleColumn,
        BranchColumn,
        SalaryColumn,
        WorkingDaysColumn,
        PhoneColumn,
        LastLoginColumn,
        StatusColumn,
        ActionsColumn,
        ColumnCount
    };
    enum Role {
        EmailRole = Qt::UserRole + 1,  // beneath the name, empty when there is none
        ActiveRole,
        SelectedRole,
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setUsers(QList<SystemUser> users);
    void setLookups(const QList<UserRole>& roles, const QList<Branch>& branches);
    // Redraws the ticks after the selection changed.
    void setSelection(const UserSelection* selection);
    void selectionChanged();

    // The row must be within the list, as no check is made here. The reference holds until
    // setUsers() replaces the rows.
    const SystemUser& user(int row) const { return users_.at(row); }
    const QList<SystemUser>& users() const { return users_; }
    QStringList ids() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<SystemUser> users_;
    QHash<QString, QString> roleNames_;
    QHash<QString, QString> branchNames_;
    // Not owned; null until setSelection() is called.
    const UserSelection* selection_ = nullptr;
};

}  // namespace dovrel
