/*
 * Declares the journal table as a thin layer over PagedRowsModel, which is told through its
 * template arguments which members of a JournalEntriesPage to work with. This class adds the
 * columns, their texts and the lookups behind them.
 */
#pragma once

#include "features/accounts/data/journal_entry_pages.h"

#include "shared/widgets/paged_rows_model.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>

namespace dovrel {

// The filtered journal, newest first, read a page at a time as the table scrolls.
class MovementsTableModel final
    : public PagedRowsModel<QAbstractTableModel, &JournalEntriesPage::entries,
                            &JournalEntriesPage::nextBelow> {
public:
    // The order is the order on screen, and headerData() finds its titles by it. ColumnCount must
    // stay last, since columnCount() returns it.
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

    using MoneyText = std::function<QString(double)>;
    static constexpr int pageSize = 100;

    explicit MovementsTableModel(QObject* parent = nullptr) : PagedRowsModel(pageSize, parent) {}

    void reload(PageSource source, MoneyText money, QHash<QString, QString> branchNames);
    const JournalEntry& entry(int row) const { return rowAt(row); }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // Empty until the first reload(); data() calls it for debit and credit, so rows must not
    // appear before it is set.
    MoneyText money_;
    // Branch names by branch id.
    QHash<QString, QString> branchNames_;
};

}  // namespace dovrel
