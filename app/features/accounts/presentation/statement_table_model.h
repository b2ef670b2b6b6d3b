/*
 * Declares the table model of an account statement: the paged base reaches a page's rows and its
 * continuation through the two member pointers, while this class adds the columns, their text and
 * their titles.
 */
#pragma once

#include "features/accounts/data/account_statement_query.h"

#include "shared/widgets/paged_rows_model.h"

#include <QAbstractTableModel>

#include <functional>

namespace dovrel {

// The statement's rows, read a page at a time as the table scrolls.
class StatementTableModel final
    : public PagedRowsModel<QAbstractTableModel, &StatementPage::rows, &StatementPage::next> {
public:
    // The values are the column numbers, 0 to 5, and ColumnCount is 6 because it stands last, so a
    // new column goes before it.
    enum Column {
        DateColumn,
        ReferenceColumn,
        DescriptionColumn,
        DebitColumn,
        CreditColumn,
        BalanceColumn,
        ColumnCount
    };

    using MoneyText = std::function<QString(double)>;
    static constexpr int pageSize = 100;

    explicit StatementTableModel(QObject* parent = nullptr) : PagedRowsModel(pageSize, parent) {}

    // Starts again from the source's first page.
    void reload(PageSource source, MoneyText money);
    const StatementRow& row(int index) const { return rowAt(index); }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // Empty until reload() fills it; calling an empty std::function throws std::bad_function_call.
    MoneyText money_;
};

}  // namespace dovrel
