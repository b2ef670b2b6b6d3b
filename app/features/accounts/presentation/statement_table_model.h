#pragma once

#include "features/accounts/data/account_statement_query.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <optional>

namespace dovrel {

// The statement's rows, read a page at a time as the table scrolls.
class StatementTableModel final : public QAbstractTableModel {
public:
    enum Column {
        DateColumn,
        ReferenceColumn,
        DescriptionColumn,
        DebitColumn,
        CreditColumn,
        BalanceColumn,
        ColumnCount
    };

    using PageSource = std::function<StatementPage(const std::optional<StatementCursor>&, int)>;
    using MoneyText = std::function<QString(double)>;
    static constexpr int pageSize = 100;

    using QAbstractTableModel::QAbstractTableModel;

    // Starts again from the source's first page.
    void reload(PageSource source, MoneyText money);
    const StatementRow& row(int index) const { return rows_.at(index); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    PageSource source_;
    MoneyText money_;
    QList<StatementRow> rows_;
    std::optional<StatementCursor> next_;
};

}  // namespace dovrel
