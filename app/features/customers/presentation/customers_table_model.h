#pragma once

#include "shared/models/customer.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

#include <array>
#include <functional>

namespace dovrel {

// One listed customer with what its row shows beside it.
struct CustomerListRow {
    Customer customer;
    QString branchName;  // "-" without a branch, "فرع غير معروف" for one the list lacks
    QString typeLabel;
    QString balanceText;
    bool inDebt = false;
};

// The filtered customers and suppliers in list order, as positions into the customers' list. A
// row's texts are made when it is drawn, so a keystroke of the search costs no copy of a customer
// and no formatting of rows that are not on screen.
class CustomersTableModel final : public QAbstractTableModel {
public:
    enum Column {
        NameColumn,
        PhoneColumn,
        BranchColumn,
        TypeColumn,
        StatusColumn,
        BalanceColumn,
        ActionsColumn,
        ColumnCount
    };

    struct Texts {
        QHash<QString, QString> branchNames;
        std::array<QString, 3> typeLabels;  // by type: cash, customer, supplier
        std::function<QString(double)> money;
        int decimals = 0;
    };

    using QAbstractTableModel::QAbstractTableModel;

    // `customers` is read where it lives and must stay until the next setRows.
    void setRows(const QList<Customer>* customers, QList<qsizetype> rows, Texts texts);
    CustomerListRow row(int index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const QList<Customer>* customers_ = nullptr;
    QList<qsizetype> rows_;
    Texts texts_;
};

}  // namespace dovrel
