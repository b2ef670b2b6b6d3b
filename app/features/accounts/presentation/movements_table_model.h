#pragma once

#include "features/accounts/data/journal_entry_pages.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>

namespace dovrel {

// The filtered journal, newest first, read a page at a time as the table scrolls.
class MovementsTableModel final : public QAbstractTableModel {
public:
    enum Column {
        NumberColumn,
        DateColumn,
        BranchColumn,
        KindColumn,
        AccountsColumn,
        DescriptionColumn,
        DebitColumn,
        CreditColumn,
        ActionsColumn,
        ColumnCount
    };

    using PageSource = std::function<JournalEntriesPage(std::optional<std::int64_t>, int)>;
    using MoneyText = std::function<QString(double)>;
    static constexpr int pageSize = 100;

    using QAbstractTableModel::QAbstractTableModel;

    void reload(PageSource source, MoneyText money, QHash<QString, QString> branchNames);
    const JournalEntry& entry(int row) const { return entries_.at(row); }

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
    QHash<QString, QString> branchNames_;
    QList<JournalEntry> entries_;
    std::optional<std::int64_t> nextBelow_;
};

}  // namespace dovrel
